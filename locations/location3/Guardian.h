#pragma once
// The guard of the passage: he sends the player back, and flees from the cloaked mannequin with
// the insect's aquarium, leaving the wet ticket behind.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class WetTicket;

class Guardian : public InteractableObject
{
    ENGINE_CLASS(Guardian, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void PointerCursor() override {}
    void Decline();
    void Fear();
    engine::Routine delayFear();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> Gardins1Animator;
    engine::Handle<engine::SkeletonAnimation> Gardins2Animator;
    engine::Handle<engine::Collider2D> SlonCollider;
    engine::Handle<::InteractableObjects::Location3::WetTicket> WetTicket;
    engine::Handle<engine::GameObject> BubbleBig;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionLeft;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionRight;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool Removed = false;
    bool TicketTaken = false;
    bool _gone = false;

private:
    SkeletonListener _completion;
    SkeletonListener _curtains;
};

} // namespace InteractableObjects::Location3
