#pragma once
// A claw that snaps when tapped and unlocks its achievement on every accepted tap.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location1
{

class Claw : public InteractableObjectMini
{
    ENGINE_CLASS(Claw, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> AnimationSystem;
    engine::Handle<SoundHelperObject> SoundHelper;
};

} // namespace location1
