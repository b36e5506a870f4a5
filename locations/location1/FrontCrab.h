#pragma once
// A crab in the foreground that idles and now and then fidgets, cutting its idle short.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class FrontCrab : public engine::Behaviour
{
    ENGINE_CLASS(FrontCrab, engine::Behaviour)

public:
    void Start() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    engine::Routine Interrupt();
};

} // namespace location1
