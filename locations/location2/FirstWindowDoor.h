#pragma once
// The door the player knocks on in vain: it opens only when the manipulator machine's load hits it.

#include "core/interaction/InteractableObject.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

class FirstWindowDoor : public InteractableObject
{
    ENGINE_CLASS(FirstWindowDoor, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseOn() override {}
    void OnMouseClick() override;

    // From now on a checkpoint keeps the door open (the machine's throw has started).
    void FastActivate() { _opened = true; }
    void Activate();
    bool Opened() const { return _opened; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> ToSetActive;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    bool _opened = false;
};

} // namespace location2
