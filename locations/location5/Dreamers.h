#pragma once
// A group of sleepers, tapped through their parts: a tap speeds their breathing up and lets it
// slow back to normal over two seconds.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location5
{

class Dreamers : public engine::Behaviour
{
    ENGINE_CLASS(Dreamers, engine::Behaviour)

public:
    void Start() override;
    void Click();
    void MouseOn() {}

    engine::Handle<engine::SkeletonAnimation> Animator;
    bool Usable = true;
    engine::Handle<SoundHelperObject> soundHelper;

private:
    engine::Routine SlowDown();
};

} // namespace InteractableObjects::Location5
