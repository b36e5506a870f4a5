/*
 * Drives a dog through three states: waiting, fallen and freed. RegisterUse and OnUse both run the
 * current state's SingleAction, which starts clips and routines and makes the next transition.
 * From there the animation callbacks carry the sequence on: Fallen follows the end of the fall
 * clip, and the door opens at the end of the release clip. While the dog lies fallen, CanSwitch is
 * set and two routines watch the player's form, one prompting the girl and one waiting for the
 * cube head.
 */
#include "locations/location1/Dog.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/fsm/FSMOwner.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonUtilityBone.h"
#include "engine/skeleton/TrackEntry.h"
#include "frontend/effects/Darkener.h"
#include "locations/location1/Door.h"
#include "locations/location1/GirlPoofTip.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Dog, "InteractableObjects.Location1.Dog")
{
    builder.Field("Animator", &Dog::Animator).DontSave();
    builder.Private("_fell", &Dog::_fell);
    builder.Field("Door", &Dog::Door).DontSave();
    builder.Field("MoveOutSpeed", &Dog::MoveOutSpeed);
    builder.Field("Darkener", &Dog::Darkener).DontSave();
    builder.Field("ColliderToEnable", &Dog::ColliderToEnable).DontSave();
    builder.Field("ColliderToDisable", &Dog::ColliderToDisable).DontSave();
    builder.Field("MapColliderToEnable", &Dog::MapColliderToEnable).DontSave();
    builder.Field("GirlPoofTip", &Dog::GirlPoofTip).DontSave();
    builder.Field("BoneToMove", &Dog::BoneToMove).DontSave();
    builder.Field("SoundHelper", &Dog::SoundHelper).DontSave();
    builder.Field("CurrentState", &Dog::CurrentState);
}

namespace
{

void Enable(const engine::Handle<engine::Collider2D>& c, bool on)
{
    if (engine::Collider2D* collider = c.Get())
        collider->SetEnabled(on);
}

void Sound(const engine::Handle<SoundHelperObject>& s, const char* name)
{
    if (SoundHelperObject* h = s.Get())
        h->OnSoundEvent(name);
}

bool IsGirl(const PlayerCharacter* p)
{
    return p && p->CurrentPlayerState() == PlayerState::Girl;
}

} // namespace

class Dog::DogInitialState : public FSMState
{
public:
    explicit DogInitialState(Dog& dog) : _dog(dog)
    {
        stateID = StateID::ObjectInitial;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void Reason() override {}
    void Act() override {}
    void ClearState() override
    {
        _dog.Play("01 - intro_idle", true);
        if (SoundHelperObject* s = _dog.SoundHelper.Get())
            s->OnSoundLoopEvent("idle", true);
    }
    // The fall.
    void SingleAction(bool) override
    {
        _dog._fell = true;
        if (SoundHelperObject* s = _dog.SoundHelper.Get())
            s->OnSoundLoopEvent("idle", false);
        _dog.Play("02 - fall", false);
        if (PlayerCharacter* p = PlayerCharacter::Instance())
        {
            // The move to idle comes first, so the scared clip is started last and isn't replaced
            // by it.
            p->SetTransition(Transition::PlayerIdle);
            if (GirlShell* girl = p->GirlShell.Get())
                girl->HandleAnimationCall("l1w0-scared", true, 0.0f);
        }
        // Set before IdleSw starts, because that routine ends at its first check when Usable is
        // false. It also lets the dog take clicks and hovers.
        _dog.Usable = true;
        Enable(_dog.ColliderToDisable, false);
        _dog.StartRoutine("IdleSw", _dog.IdleSw());
        _dog.SetTransition(Transition::ObjectInteracted1);
    }

private:
    Dog& _dog;
};

class Dog::DogFirstState : public FSMState
{
public:
    explicit DogFirstState(Dog& dog) : _dog(dog)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void Reason() override {}
    void Act() override {}
    // Fallen is also called from OnComplete when the fall clip ends, so this state can be set up
    // without playing the fall.
    void ClearState() override { _dog.Fallen(); }
    // The rescue.
    void SingleAction(bool) override
    {
        Sound(_dog.SoundHelper, "free");
        if (PlayerCharacter* p = PlayerCharacter::Instance())
        {
            if (CubeheadShell* c = p->CubeHeadShell.Get(); c && c->AnimationStateOf())
                c->AnimationStateOf()->SetAnimation(0, "Level 1-0 - saving the dog", false);
            p->SetTransition(Transition::PlayerAnimating);
        }
        _dog.HideBox();
        // The dog doesn't leave yet: LeaveBox starts the release clip 1.1 s later, which gives the
        // cube head's rescue clip a head start.
        _dog.StartRoutine("LeaveBox", _dog.LeaveBox());
        // Undoes the switch-on made in Fallen, as this collider serves the fallen dog.
        Enable(_dog.ColliderToEnable, false);
        _dog.SetTransition(Transition::ObjectInteracted2);
    }

private:
    Dog& _dog;
};

class Dog::DogSecondState : public FSMState
{
public:
    explicit DogSecondState(Dog& dog) : _dog(dog)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
    }
    void Reason() override {}
    void Act() override {}
    // Places the freed dog directly, with no run: the bone jumps 50 units left, whereas MoveOut
    // covers 3 * MoveOutSpeed over 3 s.
    void ClearState() override
    {
        _dog.HideBox();
        if (engine::SkeletonUtilityBone* b = _dog.BoneToMove.Get())
        {
            // In Override mode the bone's transform drives the skeleton. In follow mode the
            // animation would write over the shift.
            b->Mode = engine::SkeletonBoneMode::Override;
            b->GetTransform()->Translate({-50.0f, 0, 0});
        }
    }

private:
    Dog& _dog;
};

void Dog::Start()
{
    InteractableObject::Start();
    // Both listeners are attached before MakeFSM, so a clip started while the states are set up
    // can already report to them.
    ListenComplete(Animator.Get(), this, &Dog::OnComplete);
    ListenStart(Animator.Get(), this, &Dog::OnStart);
    MakeFSM();
}

void Dog::MakeFSM()
{
    FSMOwner::MakeFSM(Fsm, CurrentState, std::make_unique<DogInitialState>(*this),
                      std::make_unique<DogFirstState>(*this),
                      std::make_unique<DogSecondState>(*this));
}

void Dog::SetTransition(Transition t) { FSMOwner::SetTransition(Fsm.get(), CurrentState, t); }

// Runs whatever the current state does: the fall from the initial state, the rescue from the
// fallen one. Unlike a click, it checks neither Usable nor the player's form.
void Dog::RegisterUse()
{
    if (Fsm)
        Fsm->CurrentState()->SingleAction(true);
}

void Dog::Play(const char* animation, bool loop)
{
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetAnimation(0, animation, loop);
}

// The box is a slot of the dog's own skeleton, so it is made transparent while the dog goes on
// animating.
void Dog::HideBox()
{
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetSkeleton())
        a->GetSkeleton()->SetSlotAlpha("Box", 0.0f);
}

// CanSwitch has to be set here, since IdleSw gives no prompt until it is true. WaitForCube then
// undoes the darkening once the player has switched.
void Dog::Fallen()
{
    Play("03 - fell_idle", false);
    Enable(ColliderToEnable, true);
    if (::Darkener* d = Darkener.Get())
        d->MakeDarker();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->CanSwitch = true;
    StartRoutine("WaitForCube", WaitForCube());
    if (location1::GirlPoofTip* tip = GirlPoofTip.Get())
        tip->Activate();
}

// Draws 33 to 99 keep the plain idle, 67 in 100, and 0 to 32 give the other clip, 33 in 100.
const char* Dog::FellIdleAfter(int r)
{
    return r > 32 ? "03 - fell_idle" : "04 - fell_idle_AAAAAA";
}

// The clip names are the links of the chain, so they must match the skeleton's exactly. After the
// 04 clip the plain idle follows without a draw, so 04 never plays twice running.
void Dog::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    if (name == "02 - fall")
        Fallen();
    else if (name == "03 - fell_idle")
        Play(FellIdleAfter(engine::Random::Range(0, 100)), false);
    else if (name == "04 - fell_idle_AAAAAA")
        Play("03 - fell_idle", false);
    else if (name == "05 - dog_is_free")
    {
        Play("06 - dog_run_away", true);
        StartRoutine("MoveOut", MoveOut());
        if (location1::Door* door = Door.Get())
        {
            // The collider is switched on before Open, which runs the action of the door's current
            // state.
            if (auto* c = door->GetGameObject()->GetComponent<engine::Collider2D>())
                c->SetEnabled(true);
            door->Open();
        }
        Enable(MapColliderToEnable, true);
    }
}

// Tied to the start of the clip rather than to the draw in OnComplete, so voice and picture begin
// together.
void Dog::OnStart(engine::TrackEntry* entry)
{
    if (entry && entry->AnimationName() == "04 - fell_idle_AAAAAA")
        Sound(SoundHelper, "voice");
}

engine::Routine Dog::WaitForCube()
{
    // A missing player counts as not yet switched, so the wait goes on instead of ending early.
    auto cube = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        return p && p->CurrentPlayerState() == PlayerState::CubeHead;
    };
    co_await engine::WaitUntil(cube);
    if (InputController* input = InputController::Instance())
        input->CanMove = true;
    if (::Darkener* d = Darkener.Get())
        d->MakeLighter();
}

engine::Routine Dog::MoveOut()
{
    engine::SkeletonUtilityBone* bone = BoneToMove.Get();
    if (!bone)
        co_return;
    bone->Mode = engine::SkeletonBoneMode::Override;
    // Time-based: exactly 3 s worth of run, whatever the frame length.
    const float runTime = 3.0f;
    float elapsed = 0.0f;
    while (elapsed < runTime)
    {
        // The last step is cut to what is left. With 0.4 s frames, seven steps make 2.8 s and the
        // eighth counts only 0.2 s, so the bone moves 3 * MoveOutSpeed in total.
        float step = std::min(engine::Time::deltaTime(), runTime - elapsed);
        elapsed += step;
        // Looked up anew on each pass, as the bone may be gone after a wait; the loop then just
        // runs out its time.
        if ((bone = BoneToMove.Get()) != nullptr)
            bone->GetTransform()->Translate({-step * MoveOutSpeed, 0, 0});
        co_await engine::NextFrame();
    }
}

// The door becomes usable 0.1 s before the release clip starts, and so before the end of that clip
// calls Door::Open.
engine::Routine Dog::LeaveBox()
{
    co_await engine::WaitForSeconds(1.0);
    if (location1::Door* door = Door.Get())
        door->Usable = true;
    co_await engine::WaitForSeconds(0.1);
    Play("05 - dog_is_free", false);
}

// Prompts the player at random gaps of 2.5 to 5 s while the dog is usable and the player is the
// girl. When either stops being true the routine ends, and only the fall starts it.
engine::Routine Dog::IdleSw()
{
    float t = engine::Random::Range(2.5f, 5.0f);
    float elapsed = 0.0f;
    while (true)
    {
        PlayerCharacter* p = PlayerCharacter::Instance();
        if (!Usable || !IsGirl(p))
            co_return;
        elapsed += engine::Time::deltaTime();
        // Each pass goes through this wait, so the continue branches below can't spin within one
        // frame.
        co_await engine::WaitForEndOfFrame();
        if (elapsed <= t)
            continue;
        elapsed = 0.0f;
        t = engine::Random::Range(2.5f, 5.0f);
        // The player may have switched or gone during the wait, so it is read again. Until
        // CanSwitch is set the turn is skipped, with a new gap already drawn.
        p = PlayerCharacter::Instance();
        if (!Usable || !IsGirl(p) || !p->CanSwitch)
            continue;
        // The prompt clip goes only to a girl whose current clip name contains "idle", so other
        // actions aren't cut off. The sound below plays either way.
        if (GirlShell* girl = p->GirlShell.Get())
            if (girl->CurrentAnimationName().find("idle") != std::string::npos && girl->AnimationStateOf())
                if (engine::TrackEntry* prompt = girl->AnimationStateOf()->SetAnimation(0, "Level 1-0 - click on me!", false))
                {
                    // The shared body's completion table cannot name this location's prompt, so
                    // the prompt's own entry hands its end to the girl's handler.
                    engine::Handle<GirlShell> body(girl);
                    // The callback holds a handle, not the raw pointer, since the girl may be
                    // destroyed before the clip ends.
                    prompt->OnComplete.Add([body](engine::TrackEntry* e) {
                        if (GirlShell* g = body.Get())
                            g->HandleLevel1_0ClickOnMeComplete(e);
                    });
                }
        Sound(SoundHelper, "girl");
    }
}

// Active is worked out anew at each click, before the base handles it. A girl's click on a usable
// dog still reaches the base, but with Active false.
void Dog::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    Active = p && p->CurrentPlayerState() == PlayerState::CubeHead;
    if (Usable)
        InteractableObject::OnMouseClick();
}

// With no player the hands count as empty. IgnoreHands lifts the test for a carried item, but
// Usable is needed in either case.
void Dog::OnMouseOn()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    bool emptyHands = !p || !p->ObjectInHands.Get();
    if ((IgnoreHands || emptyHands) && Usable)
        _mouseOn = true;
}

void Dog::OnUse()
{
    InteractableObject::OnUse();
    if (Fsm)
        Fsm->CurrentState()->SingleAction(true);
}

} // namespace location1
