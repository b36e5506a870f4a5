/*
 * Runs the panel puzzle from the dropped stone to the built bridge. An accepted drop starts
 * Activator, which after a short delay calls Activate to open the doors and free the levers;
 * completed pulls then arrive in OnButton until the right three are in, and BuildBridge plus the
 * animation callbacks finish the scene. The four FSM states do nothing per frame: their ClearState
 * methods put in place what a stage leaves behind, without replaying how it was reached.
 * GloballyActivated marks the solved panel and stops later pulls and a late bridge timer.
 */
#include "locations/location1/ControlPult.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/fsm/FSMOwner.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location1/Checkpoint.h"
#include "locations/location1/DrawRedLine.h"
#include "locations/location1/LeavesMachine.h"
#include "locations/location1/MechanismDoor.h"
#include "locations/location1/PultButton.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(ControlPult, "InteractableObjects.Location1.ControlPult")
{
    builder.Field("DroppedObjectKey", &ControlPult::DroppedObjectKey);
    // The handles to scene objects and the socket sprite carry DontSave, while the progress flags
    // and CurrentState do not. A new progress field belongs to the second group, a new scene
    // reference to the first.
    builder.Field("AnimatorMachine", &ControlPult::AnimatorMachine).DontSave();
    builder.Field("AnimatorDoor", &ControlPult::AnimatorDoor).DontSave();
    builder.Field("SocketSpriteRenderer", &ControlPult::SocketSpriteRenderer).DontSave();
    builder.Field("SocketSprite", &ControlPult::SocketSprite).DontSave();
    builder.Field("GloballyActivated", &ControlPult::GloballyActivated);
    builder.Private("_wasActivated", &ControlPult::_wasActivated);
    builder.Private("_activeB1", &ControlPult::_activeB1);
    builder.Private("_activeB2", &ControlPult::_activeB2);
    builder.Private("_activeB4", &ControlPult::_activeB4);
    builder.Field("PultButton1", &ControlPult::PultButton1).DontSave();
    builder.Field("PultButton2", &ControlPult::PultButton2).DontSave();
    builder.Field("PultButton3", &ControlPult::PultButton3).DontSave();
    builder.Field("PultButton4", &ControlPult::PultButton4).DontSave();
    builder.Field("GoTo", &ControlPult::GoTo).DontSave();
    builder.Field("LeavesMachine", &ControlPult::LeavesMachine).DontSave();
    builder.Field("UIToActivateOnCompletion", &ControlPult::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletion2", &ControlPult::UIToActivateOnCompletion2).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &ControlPult::UIToDeactivateOnCompletion).DontSave();
    builder.Field("SoundHelper", &ControlPult::SoundHelper).DontSave();
    builder.Field("CurrentState", &ControlPult::CurrentState);
    builder.Method("Activate", &ControlPult::Activate);
}

namespace
{

void SetActive(const engine::Handle<engine::GameObject>& o, bool on)
{
    if (engine::GameObject* g = o.Get())
        g->SetActive(on);
}

// Takes the base Component, so the same helper serves the levers, the panel itself and the object
// that holds the door skeleton.
void DisableCollider(engine::Component* c)
{
    if (c)
        if (auto* collider = c->GetGameObject()->GetComponent<engine::Collider2D>())
            collider->SetEnabled(false);
}

// Yields null when the skeleton or its animation state is missing, so callers must check the entry
// before they change it.
engine::TrackEntry* Play(engine::SkeletonAnimation* s, int track, const char* animation, bool loop)
{
    return s && s->GetAnimationState() ? s->GetAnimationState()->SetAnimation(track, animation, loop) : nullptr;
}

// Plays `animation` shown at `seconds` into it.
void PlayAt(engine::SkeletonAnimation* s, int track, const char* animation, float seconds, bool loop = false)
{
    if (engine::TrackEntry* e = Play(s, track, animation, loop))
        e->SetTrackTime(seconds);
}

} // namespace

class ControlPult::PultInitialState : public FSMState
{
public:
    explicit PultInitialState(ControlPult& pult) : _pult(pult)
    {
        stateID = StateID::ObjectInitial;
        // The initial state can move to each of the stages, because the stone may go in before the
        // bridge timer has run out.
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    void Reason() override {}
    void Act() override {}
    // Starts the timer that ends in ObjectInteracted1 unless the panel has been solved by then.
    void ClearState() override { _pult.StartRoutine("Brigde", _pult.Brigde()); }

private:
    ControlPult& _pult;
};

class ControlPult::PultBrigdeStartState : public FSMState
{
public:
    explicit PultBrigdeStartState(ControlPult& pult) : _pult(pult)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void Reason() override {}
    void Act() override {}
    // Uses track 5, as Brigde does, but enters the animation 2 s in instead of playing it from the
    // start, and leaves out the sound.
    void ClearState() override { PlayAt(_pult.AnimatorMachine.Get(), 5, "06 - bridge_close", 2.0f); }

private:
    ControlPult& _pult;
};

class ControlPult::PultStoneInsertedState : public FSMState
{
public:
    explicit PultStoneInsertedState(ControlPult& pult) : _pult(pult)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    void Reason() override {}
    void Act() override {}
    // Rebuilds the opened panel without going through Activate, so there is no door sound and no
    // new checkpoint.
    void ClearState() override
    {
        _pult.ShowSocket();
        _pult.Usable = false;
        for (int i = 0; i < 4; ++i)
            if (PultButton* lever = _pult.LeverAt(i))
            {
                lever->Usable = true;
                lever->WasActivated = false;
            }
        // A half-finished combination is dropped here. The levers' WasActivated and these flags
        // have to be reset together: if levers 1 and 2 had been pulled, both must be pulled again
        // before lever 4 can solve the panel.
        _pult._activeB1 = _pult._activeB2 = _pult._activeB4 = false;
        PlayAt(_pult.AnimatorDoor.Get(), 0, "02 - doors_opening", 10.0f);
        PlayAt(_pult.AnimatorMachine.Get(), 5, "06 - bridge_close", 2.0f);
        _pult._wasActivated = true;
        _pult.WakeLeaves();
    }

private:
    ControlPult& _pult;
};

class ControlPult::PultCompletedState : public FSMState
{
public:
    explicit PultCompletedState(ControlPult& pult) : _pult(pult)
    {
        stateID = StateID::ObjectInteracted3;
        // This entry would let a late bridge timer take a solved panel back to ObjectInteracted1.
        // The GloballyActivated check in Brigde is what prevents that, so keep the two in step.
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
    }
    void Reason() override {}
    void Act() override {}
    void ClearState() override
    {
        _pult.ShowSocket();
        _pult.GloballyActivated = true;
        for (int i = 0; i < 4; ++i)
            DisableCollider(_pult.LeverAt(i));
        // The number is both the lever's index and the track on its own skeleton, so lever 4 plays
        // "Lever_4" on track 3. Lever 3 is left out because it resets the puzzle and is not part
        // of the solution.
        const std::pair<int, const char*> pulled[] = {{0, "Lever_1"}, {1, "Lever_2"}, {3, "Lever_4"}};
        for (const auto& [index, animation] : pulled)
            if (PultButton* lever = _pult.LeverAt(index))
                PlayAt(lever->Animator.Get(), index, animation, 10.0f);
        // Goes straight to the loop that OnMachineComplete starts once "05 - szlangi_appear" has
        // ended.
        Play(_pult.AnimatorMachine.Get(), 4, "03 - levers_aftermath", true);
        DisableCollider(_pult.AnimatorDoor.Get());
        if (SoundHelperObject* s = _pult.SoundHelper.Get())
        {
            s->OnSoundLoopEvent("idle_fast", true);
            s->OnSoundLoopEvent("idle", false);
        }
        // The exit is shown directly, since "04 - bridge_build", whose completion shows it during
        // play, is not played here.
        SetActive(_pult.GoTo, true);
    }

private:
    ControlPult& _pult;
};

void ControlPult::Start()
{
    InteractableObject::Start();
    ListenComplete(AnimatorMachine.Get(), this, &ControlPult::OnMachineComplete);
    ListenEvent(AnimatorMachine.Get(), this, &ControlPult::OnMachineEvent);
    PlayMachine(0, "01 - idle", true);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("idle", true);
    // Built last, so a ClearState acts on top of the idle animation and sound started above. The
    // completed state, for example, turns the "idle" loop off again in favour of "idle_fast".
    MakeFSM();
}

void ControlPult::MakeFSM()
{
    // The FSMOwner qualifier is needed: a plain MakeFSM would find this member function instead.
    // The states keep a reference to this panel and must not outlive it.
    FSMOwner::MakeFSM(Fsm, CurrentState, std::make_unique<PultInitialState>(*this),
                      std::make_unique<PultBrigdeStartState>(*this), std::make_unique<PultStoneInsertedState>(*this),
                      std::make_unique<PultCompletedState>(*this));
}

void ControlPult::SetTransition(Transition t) { FSMOwner::SetTransition(Fsm.get(), CurrentState, t); }

PultButton* ControlPult::LeverAt(int index) const
{
    switch (index)
    {
    case 0: return PultButton1.Get();
    case 1: return PultButton2.Get();
    case 2: return PultButton3.Get();
    case 3: return PultButton4.Get();
    default: return nullptr;
    }
}

engine::TrackEntry* ControlPult::PlayMachine(int track, const char* animation, bool loop)
{
    return Play(AnimatorMachine.Get(), track, animation, loop);
}

void ControlPult::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void ControlPult::ShowSocket()
{
    if (engine::SpriteRenderer* r = SocketSpriteRenderer.Get())
        r->SetSprite(SocketSprite);
}

void ControlPult::WakeLeaves()
{
    if (location1::LeavesMachine* leaves = LeavesMachine.Get())
        leaves->Activate();
}

engine::Routine ControlPult::Brigde()
{
    co_await engine::WaitForSeconds(33.033665);
    // A panel solved meanwhile keeps its state.
    if (GloballyActivated)
        co_return;
    Sound("bridgeon");
    // Track 5 belongs to the bridge. BuildBridge later sets "04 - bridge_build" on the same track,
    // which replaces this animation.
    PlayMachine(5, "06 - bridge_close", false);
    SetTransition(Transition::ObjectInteracted1);
}

bool ControlPult::OnDropObject(InventoryObjectRef item)
{
    // The verdict is stored for OnDropReached, which reads it when the item arrives. It has to be
    // taken before the item is moved away in the next statement; an empty reference counts as a
    // mismatch.
    DropActive = item && item->Key == DroppedObjectKey;
    return InteractableObject::OnDropObject(std::move(item));
}

void ControlPult::OnDropReached(InventoryObjectRef item)
{
    if (!DropActive)
        return;
    // Stays set until the end of Activate, which Activator calls 0.5 or 2 s later.
    if (InputController* input = InputController::Instance())
        input->BlockSaves = true;
    StartRoutine("Activator", Activator());
    if (item)
        item->Destroy();
    Usable = false;
    DisableCollider(this);
    SetActive(UIToActivateOnCompletion, true);
    SetActive(UIToActivateOnCompletion2, true);
    // The line component is looked up on the parent of the second UI object, so moving that object
    // in the hierarchy would silently stop the line from being drawn.
    if (engine::GameObject* entry = UIToActivateOnCompletion2.Get())
        if (engine::Transform* parent = entry->GetTransform()->parent())
            if (auto* line = parent->GetGameObject()->GetComponent<DrawRedLine>())
                line->DrawLine();
    SetActive(UIToDeactivateOnCompletion, false);
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        // Read before the transition to PlayerAnimating; the player's form picks the shell, the
        // animation and the sound together.
        bool cube = p->CurrentPlayerState() == PlayerState::CubeHead;
        p->SetTransition(Transition::PlayerAnimating);
        PlayerShell* body = cube ? static_cast<PlayerShell*>(p->CubeHeadShell.Get())
                                 : static_cast<PlayerShell*>(p->GirlShell.Get());
        if (body && body->AnimationStateOf())
            body->AnimationStateOf()->SetAnimation(0, cube ? "Level 1-2 - Stone Input" : "Level 1-2 - rock input", false);
        Sound(cube ? "cube_input" : "girl_input");
    }
    // Both the initial and the bridge-start state list this transition, so the stone is accepted
    // whether or not the bridge timer has fired.
    SetTransition(Transition::ObjectInteracted2);
}

engine::Routine ControlPult::Activator()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // The form is sampled before the wait, so a change during it doesn't alter the delay. Without
    // a player the longer delay of 2 s applies.
    bool cube = p && p->CurrentPlayerState() == PlayerState::CubeHead;
    co_await engine::WaitForSeconds(cube ? 0.5 : 2.0);
    Activate();
}

void ControlPult::Activate()
{
    ShowSocket();
    Usable = false;
    for (int i = 0; i < 4; ++i)
        if (PultButton* lever = LeverAt(i))
            lever->Usable = true;
    Sound("open");
    Play(AnimatorDoor.Get(), 0, "02 - doors_opening", false);
    // The machine has its own animation of the same name as the door's. It runs on track 2, which
    // OnMachineComplete clears when it ends.
    PlayMachine(2, "02 - doors_opening", false);
    _wasActivated = true;
    CheckPointSave();
    if (InputController* input = InputController::Instance())
        input->BlockSaves = false;
}

// Moves the scene on when a one-shot animation ends, matching by name. The strings must equal
// those passed to PlayMachine, or the exit stays hidden and the aftermath loop doesn't start.
void ControlPult::OnMachineComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    if (name == "02 - doors_opening")
    {
        if (engine::SkeletonAnimation* a = AnimatorMachine.Get(); a && a->GetAnimationState())
            a->GetAnimationState()->ClearTrack(2);
    }
    else if (name == "04 - bridge_build")
        SetActive(GoTo, true);
    else if (name == "05 - szlangi_appear")
    {
        // Takes over track 4 from the animation that has just ended, so the appearance runs on
        // into the loop.
        PlayMachine(4, "03 - levers_aftermath", true);
        if (SoundHelperObject* s = SoundHelper.Get())
        {
            s->OnSoundLoopEvent("idle_fast", true);
            s->OnSoundLoopEvent("idle", false);
        }
    }
}

void ControlPult::OnMachineEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    if (e.Name() == _blowSound)
        Sound("blow");
}

// While the player is moving, a click on an inactive panel makes it the new target. An idle player
// just plays "thinking", and in other states the click has no effect.
void ControlPult::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    if (!Active && p->CurrentStateID() == StateID::PlayerMove)
        p->SetTarget(this, false);
    else if (p->CurrentStateID() == StateID::PlayerIdle)
        p->AnimationCall.Invoke("thinking", true, 0.0f);
}

void ControlPult::OnUse() { InteractableObject::OnUse(); }

// The number is zero-based: 0, 1 and 3 stand for levers 1, 2 and 4, and 2 is the reset lever.
void ControlPult::OnButton(int num)
{
    if (GloballyActivated)
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    switch (num)
    {
    case 0: _activeB1 = true; break;
    case 1: _activeB2 = true; break;
    case 3: _activeB4 = true; break;
    case 2:
    {
        // Copies the flags before they are cleared below. If levers 1 and 4 are in when lever 3 is
        // pulled, levers 1, 3 and 4 get OnWrongUse and lever 2 is left alone.
        const std::pair<int, bool> resets[] = {{0, _activeB1}, {1, _activeB2}, {2, true}, {3, _activeB4}};
        for (const auto& [index, pulled] : resets)
            if (PultButton* lever = LeverAt(index); lever && pulled)
                lever->OnWrongUse();
        _activeB1 = _activeB2 = _activeB4 = false;
        if (p)
            p->AnimationCall.Invoke("fail", false, 0.0f);
        break;
    }
    default: break;
    }
    // Checks the flags and not the order: pulls 3, 0, 1 pass here on the third call. After a reset
    // the flags are false, so that path ends here too.
    if (!(_activeB1 && _activeB2 && _activeB4))
        return;
    for (int index : {0, 1, 3, 2})
        if (PultButton* lever = LeverAt(index))
            lever->Usable = false;
    // Set before the effects below, so a further OnButton call returns at once and a bridge timer
    // still waiting gives up.
    GloballyActivated = true;
    WakeLeaves();
    PlayMachine(4, "05 - szlangi_appear", false);
    Sound("active");
    if (p)
    {
        p->AnimationCall.Invoke("win", false, 0.0f);
        // The cutscene deadline is 4.5 s ahead and BuildBridge waits 3 s, so the bridge starts
        // about 1.5 s before the deadline. Change the two times together.
        p->TimeForCutsceneToComplete = engine::Time::time() + 4.5f;
        p->SetTransition(Transition::PlayerMiniCutscene);
    }
    StartRoutine("BuildBridge", BuildBridge());
    for (int i = 0; i < 4; ++i)
        DisableCollider(LeverAt(i));
    SetTransition(Transition::ObjectInteracted3);
    // The door mechanism sits on the same object as the door skeleton, so it is reached through
    // that handle.
    if (engine::SkeletonAnimation* door = AnimatorDoor.Get())
        if (auto* mechanism = door->GetGameObject()->GetComponent<MechanismDoor>())
            mechanism->CloseDoor();
    // Raised at the end, when GloballyActivated is already true and the levers are locked, so
    // listeners meet a solved panel.
    PultCompleted.Invoke();
}

engine::Routine ControlPult::BuildBridge()
{
    co_await engine::WaitForSeconds(3.0);
    Sound("bridge");
    // The exit does not appear here but in OnMachineComplete, when this animation has finished.
    PlayMachine(5, "04 - bridge_build", false);
}

} // namespace location1
