/*
 * Runs the grinder as a four-state machine whose last requested transition is saved. Dropping
 * pepper on the open grinder calls the state's SingleAction, which leads to PepperAction; when the
 * player's animation completes, CoffeeReady starts the particles, sets the samurai acting and
 * moves to the final state. Start rebuilds the machine from the saved transition and, if the
 * pepper is already in, runs Relure to repeat the samurai's part.
 */
#include "locations/location3/CoffeeGrinder.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/fsm/FSMOwner.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Patroller.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(CoffeeGrinder, "InteractableObjects.Location3.CoffeeGrinder")
{
    builder.Field("Animator", &CoffeeGrinder::Animator).DontSave();
    builder.Field("Patroller", &CoffeeGrinder::Patroller).DontSave();
    builder.Field("Particles", &CoffeeGrinder::Particles).DontSave();
    builder.Field("SoundHelper", &CoffeeGrinder::SoundHelper).DontSave();
    builder.Field("CurrentTransition", &CoffeeGrinder::CurrentTransition);
    builder.Private("_pepperInside", &CoffeeGrinder::_pepperInside);
}

class CoffeeGrinder::CoffeeInitialState : public FSMState
{
public:
    explicit CoffeeInitialState(CoffeeGrinder&)
    {
        stateID = StateID::ObjectInitial;
        // Start requests the saved transition on a freshly built machine, so this state needs a
        // direct way to all four states. The cast requires each listed Transition to have the same
        // numeric value as its StateID.
        for (Transition t : {Transition::ObjectInitial, Transition::ObjectInteracted1, Transition::ObjectInteracted2,
                             Transition::ObjectInteracted3})
            AddTransition(t, static_cast<StateID>(t));
    }
    void Reason() override {}
    void Act() override {}
};

class CoffeeGrinder::CoffeeOpenState : public FSMState
{
public:
    explicit CoffeeOpenState(CoffeeGrinder& coffee) : _coffee(coffee)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    // OnUse cleared Usable when the grinder was clicked; it has to come back here so the open
    // grinder can be used again.
    void DoBeforeEntering() override { _coffee.Usable = true; }
    void SingleAction(bool) override { _coffee.PepperAction(); }
    void Reason() override {}
    void Act() override {}

private:
    CoffeeGrinder& _coffee;
};

class CoffeeGrinder::CoffeWithPepperState : public FSMState
{
public:
    explicit CoffeWithPepperState(CoffeeGrinder&)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    void Reason() override {}
    void Act() override {}
};

class CoffeeGrinder::CoffePepperIdleState : public FSMState
{
public:
    explicit CoffePepperIdleState(CoffeeGrinder& coffee) : _coffee(coffee) { stateID = StateID::ObjectInteracted3; }
    void DoBeforeEntering() override
    {
        Play(_coffee.Animator.Get(), 0, "idle_pepper", true);
        // CoffeeReady has already switched the particles on in normal play, so this branch serves
        // a load. Prewarm is set before activation to make the cloud appear fully developed
        // instead of growing from nothing.
        if (engine::ParticleSystem* p = _coffee.Particles.Get(); p && !p->GetGameObject()->ActiveInHierarchy())
        {
            p->SetPrewarm(true);
            p->GetGameObject()->SetActive(true);
        }
        // This is the final state, with no way out, so the collider is switched off to end clicks
        // and drops.
        Enable(_coffee.GetComponent<engine::Collider2D>(), false);
    }
    void Reason() override {}
    void Act() override {}

private:
    CoffeeGrinder& _coffee;
};

void CoffeeGrinder::Start()
{
    // The states must exist before SetTransition below can enter one of them.
    Fsm = std::make_unique<FSMSystem>();
    Fsm->AddState(std::make_unique<CoffeeInitialState>(*this));
    Fsm->AddState(std::make_unique<CoffeeOpenState>(*this));
    Fsm->AddState(std::make_unique<CoffeWithPepperState>(*this));
    Fsm->AddState(std::make_unique<CoffePepperIdleState>(*this));
    InteractableObject::Start();
    Usable = true;
    if (CurrentTransition == Transition::ObjectInteracted1)
    {
        Play(Animator.Get(), 0, "idle", true, 0.0f);
        // A save made during the pepper animation holds ObjectInteracted1 with _pepperInside true.
        // The pepper item is already used up then, so the load skips to ObjectInteracted3 instead
        // of waiting for another drop.
        if (_pepperInside)
            CurrentTransition = Transition::ObjectInteracted3;
    }
    SetTransition(CurrentTransition);
    if (_pepperInside)
        StartRoutine("Relure", Relure());
}

// A checkpoint taken while the samurai was on his way to the coffee brings him back on patrol;
// the pepper already in sends him off again, or the magnet would never fall.
engine::Routine CoffeeGrinder::Relure()
{
    // The samurai's machine may not be running yet when this object starts; a state other than
    // NullStateID shows that it is. Having no patroller also ends the wait, and the check after it
    // then leaves.
    auto started = [this] {
        Location3::Patroller* p = Patroller.Get();
        return !p || p->CurrentStateID() != StateID::NullStateID;
    };
    co_await engine::WaitUntil(started);
    Location3::Patroller* p = Patroller.Get();
    if (!p || p->CurrentStateID() == StateID::ObjectInteracted4)
        co_return;
    // These are the same two steps as in normal play, where PepperAction makes the transition and
    // CoffeeReady calls SingleAction once the animation is over.
    p->SetTransition(Transition::ObjectInteracted3);
    if (p->Fsm && p->Fsm->CurrentState())
        p->Fsm->CurrentState()->SingleAction(true);
}

void CoffeeGrinder::SetTransition(Transition t) { FSMOwner::SetTransitionKeepRequest(Fsm.get(), CurrentTransition, t); }

void CoffeeGrinder::OnMouseClick()
{
    // When open, the grinder is not Active, so a plain click goes to the base class and only the
    // pepper drop moves it on.
    Active = CurrentTransition == Transition::ObjectInitial || CurrentTransition == Transition::ObjectInteracted2;
    InteractableObject::OnMouseClick();
}

void CoffeeGrinder::OnUse()
{
    if (!Active)
    {
        InteractableObject::OnUse();
        return;
    }
    Usable = false;
    if (Fsm && Fsm->CurrentState())
        Fsm->CurrentState()->SingleAction(true);
}

bool CoffeeGrinder::OnDropObject(InventoryObjectRef item)
{
    // Base drop handling runs after DropActive is set, so the flag has to be decided first.
    DropActive = item && item->Key == "Pepper" && CurrentTransition == Transition::ObjectInteracted1;
    return InteractableObject::OnDropObject(item);
}

void CoffeeGrinder::OnDropReached(InventoryObjectRef item)
{
    // Leaving here consumes nothing: the pepper stays with the player and the flag stays false.
    if (InputController* input = InputController::Instance(); input && input->DontContinue)
        return;
    if (!item || item->Key != "Pepper")
    {
        DropActive = false;
        return;
    }
    // Checked again on arrival, since the state may have changed after the drop was accepted.
    DropActive = CurrentTransition == Transition::ObjectInteracted1;
    if (!DropActive)
        return;
    // Set before the animation starts, so a save taken while it plays still knows that the pepper
    // is in.
    _pepperInside = true;
    if (Fsm && Fsm->CurrentState())
        Fsm->CurrentState()->SingleAction(true);
    item->Destroy();
}

void CoffeeGrinder::PepperAction()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetCutsceneState(30.0f, true);
    Call("coffee_pepper", false);
    // CoffeeReady must wait for this one animation, so completions under other names are ignored.
    // The name goes through the dictionary because "coffee_pepper" is a key, not the animation's
    // own name.
    _body.Listen(Body(), SkeletonListener::Kind::Complete, this,
                 [](CoffeeGrinder& coffee, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                     if (e && coffee._body.Active() &&
                         e->AnimationName() == CharacterUtils::GetValueFromDictionary("coffee_pepper"))
                         coffee.CoffeeReady();
                 });
    if (Location3::Patroller* p = Patroller.Get())
        p->SetTransition(Transition::ObjectInteracted3);
    const bool cube = CubeActive();
    Play(Animator.Get(), 0, cube ? "cube put pepper" : "girl put pepper", false);
    Sound(SoundHelper.Get(), cube ? "coffee_cube_2" : "coffee_girl_2");
}

void CoffeeGrinder::CoffeeReady()
{
    if (engine::ParticleSystem* p = Particles.Get())
        p->GetGameObject()->SetActive(true);
    // Removed so that later completions on the body cannot run this step again.
    _body.Remove();
    if (Location3::Patroller* p = Patroller.Get(); p && p->Fsm && p->Fsm->CurrentState())
        p->Fsm->CurrentState()->SingleAction(true);
    Play(Animator.Get(), 0, "idle_pepper", false);
    // Entering the final state replaces the single idle_pepper play above with a looping one.
    SetTransition(Transition::ObjectInteracted3);
}

} // namespace InteractableObjects::Location3
