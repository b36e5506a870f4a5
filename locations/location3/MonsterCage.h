#pragma once
// The dog's cage beside the stall: locked, the dog barks at the horn and the lock rattles at a
// touch; the trader's key opens it, and with the cage open the horn sends the dog into the hills.
// The cage's skeleton also draws the pot that can be taken from beside it.

#include <memory>

#include "engine/object/HandleType.h"
#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class Trader;

class MonsterCage : public InteractableObject
{
    ENGINE_CLASS(MonsterCage, InteractableObject)

public:
    class CageClosedIdleState;
    class CageClosedReactionState;
    class CageOpenedIdleState;
    class CageOpenedReactionState;

    void Start() override;
    void Update() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;

    void SetTransition(Transition t);
    void ClearAll();
    void HidePot();
    void FastAnimation(int track);
    StateID CurrentStateID() const { return Fsm ? Fsm->CurrentStateID() : StateID::NullStateID; }

    // How long into the form's touch gesture the lock reacts.
    static float NoKeyDelay(bool cube) { return cube ? 0.5333894f : 0.7f; }
    // How long into the form's opening gesture the door swings.
    static float OpeningDelay(bool cube) { return cube ? 1.800189f : 1.83311f; }

    Transition CurrentTransition = Transition::ObjectInitial;
    std::unique_ptr<FSMSystem> Fsm;
    engine::Handle<::InteractableObjects::Location3::Trader> Trader;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> Collider;
    bool Loading = false;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::GameObject> PotToHide;

private:
    bool _plateTaken = false;
};

} // namespace InteractableObjects::Location3
