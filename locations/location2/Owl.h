#pragma once
// The owl that guards the power glove and turns to watch the running mouse.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Mice;

class Owl : public engine::Behaviour
{
    ENGINE_CLASS(Owl, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<location2::Mice> Mice;

private:
    engine::Routine FirstIdle();
    void Idle();
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location2
