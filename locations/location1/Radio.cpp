/*
 * Runs the radio as a three-state machine whose states handle taps, while a separate flag holds
 * whether it is on. OnMouseClick filters the tap by the player's state and hands it to the current
 * state's SingleAction, which starts SwitchAwait and moves to the next state. SwitchAwait flips
 * _activated and sets the animation, and OnStart makes the sound loops follow the animation that
 * begins. The first switch-on also launches DogShake.
 */
#include "locations/location1/Radio.h"

#include "core/audio/SoundHelperObject.h"
#include "core/fsm/FSMOwner.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/Dog.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Radio, "InteractableObjects.Location1.Radio")
{
    builder.Field("Animator", &Radio::Animator).DontSave();
    builder.Field("Dog", &Radio::Dog).DontSave();
    builder.Field("EffectObject", &Radio::EffectObject).DontSave();
    builder.Private("_activated", &Radio::_activated);
    builder.Private("_firstActivated", &Radio::_firstActivated);
    builder.Private("_lastUseTime", &Radio::_lastUseTime);
    builder.Field("SoundHelper", &Radio::SoundHelper).DontSave();
    builder.Field("MusicHelper", &Radio::MusicHelper).DontSave();
    builder.Field("DoorHelper", &Radio::DoorHelper).DontSave();
    builder.Field("CurrentState", &Radio::CurrentState);
}

// Takes the first tap only: SingleAction leaves for ObjectInteracted1, and neither of the other
// two states has a transition back here.
class Radio::RadioInitialState : public FSMState
{
public:
    explicit RadioInitialState(Radio& radio) : _radio(radio)
    {
        stateID = StateID::ObjectInitial;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void Reason() override {}
    void Act() override {}
    void SingleAction(bool) override
    {
        _radio._lastUseTime = engine::Time::time();
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            if (GirlShell* girl = p->GirlShell.Get())
                girl->SetSituativeAnimation("Level 1-0 - radio", 1.0f);
        if (SoundHelperObject* s = _radio.SoundHelper.Get())
            s->OnSoundEvent("first");
        // The wait leaves time for the girl's animation before the radio comes on. The state
        // changes at once, so a further tap already goes to RadioClickOne.
        _radio.StartRoutine("SwitchAwait", _radio.SwitchAwait(2.8f));
        _radio.SetTransition(Transition::ObjectInteracted1);
    }

private:
    Radio& _radio;
};

// Alternates with RadioClickTwo on later taps. Neither state says whether the radio is on or off;
// SwitchAwait decides that from _activated.
class Radio::RadioClickOne : public FSMState
{
public:
    explicit RadioClickOne(Radio& radio) : _radio(radio)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void Reason() override {}
    void Act() override {}
    void SingleAction(bool) override
    {
        _radio.StartRoutine("SwitchAwait", _radio.SwitchAwait(0.0f));
        _radio.SetTransition(Transition::ObjectInteracted2);
    }
    // Starts the playing animation without touching _activated; the music loops follow through
    // OnStart.
    void ClearState() override { _radio.PlayLoop(); }

private:
    Radio& _radio;
};

// Sends the tap back to RadioClickOne, so the two states swap for as long as the radio is tapped.
class Radio::RadioClickTwo : public FSMState
{
public:
    explicit RadioClickTwo(Radio& radio) : _radio(radio)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
    }
    void Reason() override {}
    void Act() override {}
    void SingleAction(bool) override
    {
        _radio.StartRoutine("SwitchAwait", _radio.SwitchAwait(0.0f));
        _radio.SetTransition(Transition::ObjectInteracted1);
    }

private:
    Radio& _radio;
};

void Radio::Start()
{
    InteractableObjectMini::Start();
    // Attached before the state machine is built, so that an animation started by a state reaches
    // OnStart.
    ListenStart(Animator.Get(), this, &Radio::OnStart);
    MakeFSM();
}

void Radio::MakeFSM()
{
    // CurrentState is a saved field handed in here together with the three states, and
    // SetTransition passes the same field on each change.
    FSMOwner::MakeFSM(Fsm, CurrentState, std::make_unique<RadioInitialState>(*this),
                      std::make_unique<RadioClickOne>(*this),
                      std::make_unique<RadioClickTwo>(*this));
}

void Radio::SetTransition(Transition t) { FSMOwner::SetTransition(Fsm.get(), CurrentState, t); }

void Radio::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !Fsm)
        return;
    StateID player = p->CurrentStateID();
    // The first tap needs an idle player because it plays an animation on the girl. Later taps
    // need only that she is not animating or in a cutscene.
    if (Fsm->CurrentStateID() == StateID::ObjectInitial && player != StateID::PlayerIdle)
        return;
    if (player == StateID::PlayerAnimating || player == StateID::PlayerCutscene)
        return;
    Fsm->CurrentState()->SingleAction(true);
}

void Radio::PlayLoop()
{
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
        a->GetAnimationState()->SetAnimation(0, "animation", true);
}

// Toggles the radio after t seconds. _activated is read after the wait, not at the tap: from off,
// the first call turns it on and the next turns it off.
engine::Routine Radio::SwitchAwait(float t)
{
    co_await engine::WaitForSeconds(t);
    SoundHelperObject* s = SoundHelper.Get();
    if (_activated)
    {
        _activated = false;
        if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
            a->GetAnimationState()->SetAnimation(0, "off", false);
        if (s)
            s->OnSoundEvent("off");
        co_return;
    }
    // Happens once: _firstActivated is saved and not cleared here, so switching on again, even
    // after a load, doesn't repeat the effect or the dog's reaction.
    if (!_firstActivated)
    {
        _firstActivated = true;
        if (engine::GameObject* e = EffectObject.Get())
            e->SetActive(true);
        StartRoutine("DogShake", DogShake());
    }
    _activated = true;
    PlayLoop();
    if (s)
        s->OnSoundEvent("on");
}

void Radio::OnStart(engine::TrackEntry* entry)
{
    SoundHelperObject* s = SoundHelper.Get();
    if (!s || !entry)
        return;
    // Only the looping "animation" counts as playing. When "off" starts, the same two calls
    // receive false and end both loops.
    bool playing = entry->AnimationName() == "animation";
    s->OnSoundLoopEvent("music", playing);
    s->OnSoundLoopEvent("jump", playing);
}

// One second after the first switch-on it notifies the dog, ends the clock loop and takes the
// music down to 0, then brings it back to full two seconds later.
engine::Routine Radio::DogShake()
{
    co_await engine::WaitForSeconds(1.0);
    if (location1::Dog* d = Dog.Get())
        d->RegisterUse();
    if (SoundHelperObject* door = DoorHelper.Get())
        door->OnSoundLoopEvent("clock", false);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->SetRelativeVolume("music", 0.0f, 2.0f);
    co_await engine::WaitForSeconds(2.0);
    // The helper is looked up again because it may have gone during the wait.
    if (SoundHelperObject* s = SoundHelper.Get())
        s->SetRelativeVolume("music", 1.0f, 0.3f);
}

// Returns the music helper to full relative volume when the radio is disabled.
void Radio::OnDisable()
{
    // A music player that is switched off or going (the scene closing) has nothing to fade.
    if (SoundHelperObject* m = MusicHelper.Get(); m && m->IsActiveAndEnabled())
        m->SetRelativeVolume("music", 1.0f, 0.3f);
}

} // namespace location1
