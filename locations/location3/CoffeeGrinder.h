/*
 * Declares the grinder, its four state classes and the values that survive a save. The states call
 * back into the grinder for the pepper sequence, while outside code reads progress through
 * CurrentStateID and PepperInside.
 */
#pragma once
// The coffee grinder: the pepper put into it lures the samurai to the coffee, where he sneezes
// himself out of action.

#include <memory>

#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class ParticleSystem;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class Patroller;

class CoffeeGrinder : public InteractableObject
{
    ENGINE_CLASS(CoffeeGrinder, InteractableObject)

public:
    // Nesting the states gives them access to private members such as PepperAction.
    class CoffeeInitialState;
    class CoffeeOpenState;
    class CoffeWithPepperState;
    class CoffePepperIdleState;

    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;

    void SetTransition(Transition t);
    // Gives NullStateID until Start has built the machine, so callers can ask early.
    StateID CurrentStateID() const { return Fsm ? Fsm->CurrentStateID() : StateID::NullStateID; }
    bool PepperInside() const { return _pepperInside; }

    std::unique_ptr<FSMSystem> Fsm;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<::InteractableObjects::Location3::Patroller> Patroller;
    engine::Handle<engine::ParticleSystem> Particles;
    engine::Handle<SoundHelperObject> SoundHelper;
    Transition CurrentTransition = Transition::ObjectInitial;

private:
    void PepperAction();
    void CoffeeReady();
    engine::Routine Relure();

    // Becomes true when the pepper is dropped, ahead of CurrentTransition, which reaches
    // ObjectInteracted3 only after the animation.
    bool _pepperInside = false;
    SkeletonListener _body;
};

} // namespace InteractableObjects::Location3
