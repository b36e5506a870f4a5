#pragma once
// The control panel's door: its own skeleton opens with the insertion; a tap only makes the player
// think, and the solved panel closes it again.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class MechanismDoor : public InteractableObjectMini
{
    ENGINE_CLASS(MechanismDoor, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseOn() override;
    void OnMouseClick() override;
    void CloseDoor();

    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    void DisableCollider();

    float _t = 0.0f;
};

} // namespace location1
