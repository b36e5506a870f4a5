#pragma once
// Chains a hose drawing's animation on to the next drawings: whenever its own animation completes,
// the listed skeletons play the same one.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class Hose : public engine::Behaviour
{
    ENGINE_CLASS(Hose, engine::Behaviour)

public:
    void Start() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<engine::Handle<engine::SkeletonAnimation>> AnimatorsToSet;
    bool StartOnPlay = false;
    std::string AnimationName;
};

} // namespace location1
