/*
 * Runs a door and the centipede behind it through four states: closed, knocking, open and passed
 * through. Open starts the arrival; after that one use opens the door, and the next starts a
 * cutscene and the Adj routine, which asks for a screen fade. The fader's callback ends the chain
 * by moving the player, the movement map and the camera to the next screen. Animation completions
 * lead from one clip to the next, while _arrived, _opened and _used keep steps from running out of
 * turn. Saves are blocked from start-up.
 */
#include "locations/location1/Door.h"

#include "core/audio/SoundHelperObject.h"
#include "core/fsm/FSMOwner.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/movement/Edge.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location1/PipBoyTip.h"
#include "locations/location1/SkeletonListeners.h"
#include "persistence/save/CameraScreenshotManager.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Door, "InteractableObjects.Location1.Door")
{
    builder.Field("Animator", &Door::Animator).DontSave();
    builder.Field("AnimatorWorm", &Door::AnimatorWorm).DontSave();
    builder.Field("AnimatorWindow", &Door::AnimatorWindow).DontSave();
    builder.Private("_opened", &Door::_opened);
    builder.Field("WindowToDisable", &Door::WindowToDisable).DontSave();
    builder.Field("WindowToEnable", &Door::WindowToEnable).DontSave();
    builder.Field("VerticeMovementMapToSet", &Door::VerticeMovementMapToSet).DontSave();
    builder.Field("EdgeToSet", &Door::EdgeToSet).DontSave();
    builder.Field("IToSet", &Door::IToSet).DontSave();
    builder.Private("_arrived", &Door::_arrived);
    builder.Field("Director", &Door::Director).DontSave();
    builder.Field("WindowShowTimeDelay", &Door::WindowShowTimeDelay).DontSave();
    builder.Field("WindowShowDelayDelta", &Door::WindowShowDelayDelta).DontSave();
    builder.Private("_nextWindowShow", &Door::_nextWindowShow).DontSave();
    builder.Field("SoundHelper", &Door::SoundHelper).DontSave();
    builder.Field("CurrentState", &Door::CurrentState).DontSave();
    builder.Private("_used", &Door::_used);
    builder.Method("Open", &Door::Open);
}

class Door::DoorInitialState : public FSMState
{
public:
    explicit DoorInitialState(Door& door) : _door(door)
    {
        stateID = StateID::ObjectInitial;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    void Reason() override {}
    void Act() override {}
    void ClearState() override
    {
        // The centipede waits, held on its first frame.
        if (engine::TrackEntry* e = _door.PlayWorm("Location_1_0 - appear_behind_the_door", false))
            e->SetTimeScale(0.0f);
        _door.PlayDoor(0, "door closed", true);
        if (SoundHelperObject* s = _door.SoundHelper.Get())
        {
            s->OnSoundLoopEvent("clock", true);
            s->SetRelativeVolume("clock", 1.0f, 1.5f);
        }
    }
    void SingleAction(bool) override
    {
        _door.StartRoutine("Arrival", _door.Arrival());
        // From here on Update shows nothing more at the window. The window skeleton is mixed out
        // over 0.3 s, the same time Arrival waits before it brings the centipede to the door.
        _door._arrived = true;
        if (engine::SkeletonAnimation* w = _door.AnimatorWindow.Get(); w && w->GetAnimationState())
            w->GetAnimationState()->SetEmptyAnimations(0.3f);
        _door.SetTransition(Transition::ObjectInteracted1);
    }

private:
    Door& _door;
};

class Door::DoorClickOneState : public FSMState
{
public:
    explicit DoorClickOneState(Door& door) : _door(door)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void Reason() override {}
    void Act() override {}
    // Shows the same knocking that OnCompleteWorm starts after the arrival clip, so the state can
    // be set up without playing the arrival.
    void ClearState() override
    {
        _door.Usable = true;
        _door.PlayDoor(1, "door_knocking", true);
        _door.PlayWorm("Location_1_0 - knock-knock", true);
    }
    void SingleAction(bool) override
    {
        _door.StartRoutine("delay", delay());
        // Stays false until OpenLooks runs at the end of the opening clip, so the door isn't
        // offered for use while it is still opening.
        _door.Usable = false;
        _door.StartRoutine("OpenDoor", _door.OpenDoor());
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->AnimationCall.Invoke("action", false, 0.0f);
        _door.SetTransition(Transition::ObjectInteracted2);
    }

private:
    // Holds all input for 1.5 s, which spans the 0.5 s wait in OpenDoor and the first second of
    // the opening clip. The controller is looked up again after the wait, as it may have gone.
    engine::Routine delay()
    {
        if (InputController* input = InputController::Instance())
            input->GlobalBlocked = true;
        co_await engine::WaitForSeconds(1.5);
        if (InputController* input = InputController::Instance())
            input->GlobalBlocked = false;
    }

    Door& _door;
};

class Door::DoorClickTwoState : public FSMState
{
public:
    explicit DoorClickTwoState(Door& door) : _door(door)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    void Reason() override {}
    void Act() override {}
    void ClearState() override { _door.OpenLooks(); }
    // The girl goes up.
    void SingleAction(bool) override
    {
        PlayerCharacter* p = PlayerCharacter::Instance();
        if (p)
        {
            // Without a director the length counts as 0, and the end time is then made of the
            // fixed part in CutsceneEnd alone.
            float duration = _door.Director.Get() ? static_cast<float>(_door.Director->duration()) : 0.0f;
            p->TimeForCutsceneToComplete = CutsceneEnd(engine::Time::time(), duration);
            p->SetTransition(Transition::PlayerCutscene);
        }
        // From here on nothing depends on the player, so the centipede, the sequence and the
        // screen change go ahead even when there is none.
        _door.PlayWorm("Location_1_0 - goingup", false);
        if (SoundHelperObject* s = _door.SoundHelper.Get())
            s->SetRelativeVolume("clock", 0.0f, 1.5f);
        _door.Sound("goto");
        if (engine::PlayableDirector* d = _door.Director.Get())
            d->Play();
        _door.StartRoutine("Adj", _door.Adj());
        _door.SetTransition(Transition::ObjectInteracted3);
    }

private:
    Door& _door;
};

class Door::DoorClickThreeState : public FSMState
{
public:
    // The last stage has no action of its own; the change of screen is left to Adj and the fade
    // callback.
    explicit DoorClickThreeState(Door&)
    {
        stateID = StateID::ObjectInteracted3;
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
    }
    void Reason() override {}
    void Act() override {}
};

float Door::CutsceneEnd(float now, float sequenceDuration)
{
    float end = now + sequenceDuration;
    end += 63.6f;
    end -= 21.066334f;
    return end;
}

void Door::Awake()
{
    // Before any other start-up step, so a loaded game's hint-device tip may lift it again.
    if (InputController* input = InputController::Instance())
    {
        input->BlockSaves = true;
        // Remembered so that Start doesn't block saves again after a tip has lifted the block in
        // between.
        _savesBlocked = true;
    }
}

void Door::Start()
{
    // A scene whose input controller came after the door.
    if (!_savesBlocked)
        if (InputController* input = InputController::Instance())
            input->BlockSaves = true;
    // A game loaded after the pickup restores the tip inactive, so the tip never starts to lift it.
    for (PipBoyTip* tip : engine::FindObjectsOfType<PipBoyTip>(true))
        if (tip->Used() && !tip->GetGameObject()->ActiveInHierarchy())
            tip->PickedUpBeforeLoad();
    InteractableObject::Start();
    // All four listeners are attached before MakeFSM, so clips started while the states are set up
    // are heard too.
    ListenComplete(Animator.Get(), this, &Door::OnComplete);
    ListenComplete(AnimatorWorm.Get(), this, &Door::OnCompleteWorm);
    ListenEvent(Animator.Get(), this, &Door::OnDoorEvent);
    ListenEvent(AnimatorWorm.Get(), this, &Door::OnWormEvent);
    engine::Handle<Door> self(this);
    if (FadeInOut* fader = FadeInOut::Instance())
        _faderToken = fader->FadedInDelegate.Add([self] {
            // The fader can outlive the door, so the callback goes through a handle and does
            // nothing once the door is gone.
            if (Door* d = self.Get())
                d->Instance_FadedInDelegate();
        });
    PickNextWindowShow();
    MakeFSM();
}

void Door::OnDestroy() { Unsubscribe(); }

// A token of 0 means not subscribed, so this may run twice: after the screen change and again from
// OnDestroy.
void Door::Unsubscribe()
{
    if (_faderToken == 0)
        return;
    if (FadeInOut* fader = FadeInOut::Instance())
        fader->FadedInDelegate.Remove(_faderToken);
    _faderToken = 0;
}

// The next time is counted from now, not from the last planned time. With a delay of 10 and a
// delta of 3 it falls 7 to 13 s ahead.
void Door::PickNextWindowShow()
{
    _nextWindowShow = engine::Time::time() + engine::Random::Range(WindowShowTimeDelay - WindowShowDelayDelta,
                                                                   WindowShowTimeDelay + WindowShowDelayDelta);
}

void Door::MakeFSM()
{
    FSMOwner::MakeFSM(Fsm, CurrentState, std::make_unique<DoorInitialState>(*this),
                      std::make_unique<DoorClickOneState>(*this),
                      std::make_unique<DoorClickTwoState>(*this),
                      std::make_unique<DoorClickThreeState>(*this));
}

void Door::SetTransition(Transition t) { FSMOwner::SetTransition(Fsm.get(), CurrentState, t); }

void Door::Update()
{
    InteractableObject::Update();
    if (_arrived || engine::Time::time() <= _nextWindowShow)
        return;
    // Drawn before the clip is played, so the test above holds Update back until the new time has
    // passed.
    PickNextWindowShow();
    if (engine::SkeletonAnimation* w = AnimatorWindow.Get(); w && w->GetAnimationState())
        w->GetAnimationState()->SetAnimation(0, "Location_1_0 - looking_out-of-window", false);
    Sound("appear_window");
}

void Door::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    bool girl = p && p->CurrentPlayerState() == PlayerState::Girl;
    // Before the arrival Active comes out false. Arrived but not opened, it is true for either
    // form, so both can open the door. Arrived and opened, it is true for the girl only, so only
    // she can go up.
    bool a = (girl && _arrived) ? true : !_opened;
    Active = (_opened || _arrived) && a;
    InteractableObject::OnMouseClick();
}

// Relies on Active as OnMouseClick left it. An inactive door leaves its state alone and just sends
// the player the "false" animation call.
void Door::OnUse()
{
    if (Active)
    {
        if (Fsm)
            Fsm->CurrentState()->SingleAction(true);
    }
    else if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("false", true, 0.0f);
}

// Skips the Active test and runs whatever the current state does. In the initial state that is the
// arrival; in a later one it would open the door or start the cutscene.
void Door::Open()
{
    if (Fsm)
        Fsm->CurrentState()->SingleAction(true);
}

// Track 0 carries the closed door and the arrival, track 1 the knocking and the opening. Higher
// tracks are applied over lower ones, so the two can play together.
void Door::PlayDoor(int track, const char* animation, bool loop)
{
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetAnimation(track, animation, loop);
}

// Returns the new entry so that callers can set its speed, or null when there is no skeleton to
// play on; callers must test for that.
engine::TrackEntry* Door::PlayWorm(const char* animation, bool loop)
{
    engine::SkeletonAnimation* w = AnimatorWorm.Get();
    if (!w || !w->GetAnimationState())
        return nullptr;
    return w->GetAnimationState()->SetAnimation(0, animation, loop);
}

void Door::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

// Reached from the end of the opening clip and from the open state's ClearState. Setting _opened
// narrows later clicks to the girl, and Usable undoes the lock set when the opening began.
void Door::OpenLooks()
{
    _opened = true;
    Usable = true;
    PlayDoor(1, "door opened transfer iddle", true);
    PlayWorm("Location_1_0 - idle", true);
}

engine::Routine Door::Arrival()
{
    co_await engine::WaitForSeconds(0.3);
    PlayDoor(0, "centipede_arrival", false);
    // Playing the clip anew replaces the entry that the initial state held at time scale 0, so the
    // centipede now moves at normal speed.
    if (engine::TrackEntry* e = PlayWorm("Location_1_0 - appear_behind_the_door", false))
        e->SetTimeScale(1.0f);
}

engine::Routine Door::OpenDoor()
{
    Sound("open");
    // The sound leads the picture by half a second. _opened is still false here and is set only
    // when the clip has ended.
    co_await engine::WaitForSeconds(0.5);
    PlayDoor(1, "door opened", false);
}

void Door::OnComplete(engine::TrackEntry* entry)
{
    if (entry && entry->AnimationName() == "door opened")
        OpenLooks();
}

// Only the arrival clip leads on to the knocking. The looping knock-knock clip completes too, but
// its name fails this test, so it isn't restarted on each round.
void Door::OnCompleteWorm(engine::TrackEntry* entry)
{
    if (!entry || entry->AnimationName() != "Location_1_0 - appear_behind_the_door")
        return;
    PlayDoor(1, "door_knocking", true);
    PlayWorm("Location_1_0 - knock-knock", true);
}

// The sound hangs on an event inside the clip, so each knock is heard at its own frame however
// often the clip loops.
void Door::OnDoorEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    if (e.Name() == _knock_event)
        Sound("knock");
}

void Door::OnWormEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    if (e.Name() == _arrival_event)
        Sound("appear_door");
}

engine::Routine Door::Adj()
{
    // The texture is prepared once the frame has been drawn, and before the fade below can cover
    // the picture.
    co_await engine::WaitForEndOfFrame();
    if (CameraScreenshotManager* screenshots = CameraScreenshotManager::Instance())
        screenshots->PrepareTexture();
    else
        engine::Log::Info("Door: no slot thumbnail manager; the move goes on without its texture");
    co_await engine::WaitForSeconds(2.0);
    if (FadeInOut* fader = FadeInOut::Instance())
    {
        // Set before FadeIn, so the callback knows this fade as the door's own even if it were
        // raised within the call.
        _ownFade = true;
        fader->FadeIn(true, 0.0f);
    }
}

void Door::Instance_FadedInDelegate()
{
    // The delegate reports other fades as well, and those must not move the player. _used lets the
    // change of screen happen once only.
    if (_used || !_ownFade)
        return;
    _ownFade = false;
    _used = true;
    engine::Log::Warning(" WARNING! ");
    InputController* input = InputController::Instance();
    if (VerticeMovementMap* map = VerticeMovementMapToSet.Get())
    {
        if (input)
            input->CurrentMap = map;
        // Without an edge the map keeps the one it has, while the position and the vertex are set
        // in either case.
        if (Edge* e = EdgeToSet.Get())
            map->CurrentPlayerEdge = e->EdgeI;
        map->PlayerCurrentT = IToSet;
        map->CurrentPlayerVertice = 1;
    }
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        engine::Transform* t = p->GetTransform();
        // Keeps the way the player faces: an x scale of -1.2 becomes -0.48, and 1.2 becomes 0.48.
        float s = t->localScale().x < 0.0f ? -1.0f : 1.0f;
        t->SetLocalScale({s * 0.48f, 0.48f, 1.0f});
        // The parent changes before WindowToDisable is switched off below, since a player still
        // under that object would be switched off with it.
        if (engine::GameObject* w = WindowToEnable.Get())
            t->SetParent(w->GetTransform(), true);
        // Read after the change of parent, which keeps the world scale and so may alter the local
        // one: going from a parent of scale 1 to one of scale 2 turns 0.48 into 0.24.
        p->ScaleStandart = t->localScale();
    }
    if (engine::GameObject* w = WindowToDisable.Get())
        w->SetActive(false);
    if (engine::GameObject* w = WindowToEnable.Get())
        w->SetActive(true);
    // The camera jumps to the new screen in one step, which the finished fade hides.
    if (engine::Camera* camera = engine::Camera::main())
        camera->GetTransform()->SetPosition({100.0f, 0.0f, -10.0f});
    // The door needs no further fade reports. This clears the token, so the later call from
    // OnDestroy does nothing.
    Unsubscribe();
}

} // namespace location1
