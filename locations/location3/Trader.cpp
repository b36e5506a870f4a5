/*
 * Runs a stall keeper as a state machine whose states all act on one shared Trader. Left alone, he
 * plays filler clips and then a distraction that switches the obstacle off; a player facing the
 * obstacle, a reaction request or the catching scene takes him elsewhere, and each path leads back
 * to idle. Finished clips, bubble events, timed routines and per-frame checks ask for the next
 * state through SetTransition. HandStart or EndCutscene has to run before Update does anything,
 * and HandStart also rebuilds the situation from the saved transition.
 */
#include "locations/location3/Trader.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/fsm/FSMOwner.h"
#include "core/interaction/CharacterUtils.h"
#include "core/movement/EdgeObstacleDelayed.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Hills.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Trader, "InteractableObjects.Location3.Trader")
{
    builder.Field("TimeTillDistraction", &Trader::TimeTillDistraction).DontSave();
    builder.Field("Animator", &Trader::Animator).DontSave();
    builder.Field("TraderBubble", &Trader::TraderBubble).DontSave();
    builder.Field("PlayerBubble", &Trader::PlayerBubble).DontSave();
    builder.Field("CubeBubble", &Trader::CubeBubble).DontSave();
    builder.Field("Bubble", &Trader::Bubble).DontSave();
    builder.Field("SafeCollider", &Trader::SafeCollider).DontSave();
    builder.Field("Hills", &Trader::Hills).DontSave();
    builder.Field("ObstacleToControl", &Trader::ObstacleToControl).DontSave();
    builder.Field("AnimationsForMix", &Trader::AnimationsForMix).DontSave();
    builder.Field("Loading", &Trader::Loading).DontSave();
    builder.Field("TraderTeleportPos", &Trader::TraderTeleportPos).DontSave();
    builder.Field("SoundHelper", &Trader::SoundHelper).DontSave();
    // This field and the three after it lack DontSave, so they form the saved state; Restore works
    // from CurrentTransition and _keyTaken.
    builder.Field("NextReactionToDog", &Trader::NextReactionToDog);
    builder.Field("Started", &Trader::Started);
    builder.Field("CurrentTransition", &Trader::CurrentTransition);
    builder.Private("_keyTaken", &Trader::_keyTaken);
}

namespace
{
// Loops on track 0 as the base pose. Fillers, the distraction and the catching clips play on track
// 1, the angry and reaction clips on track 2, so each can be emptied without stopping this loop.
constexpr const char* kIdle = "idle (KOBRASTIN SLOW)";
constexpr const char* kKeySlots[] = {"key_1", "key_2", "key_3", "key_ring"};

// A bubble's end and skip handled alike: both registrations are dropped before `done` runs.
struct BubbleWatch
{
    engine::Handle<SpeechBubble> bubble;
    engine::Event<>::Token end = 0;
    engine::Event<>::Token skip = 0;

    template <class F>
    void Start(SpeechBubble* b, F done)
    {
        // Drops earlier registrations first, so one watch follows at most one bubble. With a null
        // bubble both tokens stay 0 and Watching() remains false.
        Stop();
        bubble = engine::Handle<SpeechBubble>(b);
        if (!b)
            return;
        end = b->OnGoingToEnd.Add(done);
        skip = b->OnSkip.Add(done);
    }
    void Stop()
    {
        if (SpeechBubble* b = bubble.Get())
        {
            b->OnGoingToEnd.Remove(end);
            b->OnSkip.Remove(skip);
        }
        end = skip = 0;
    }
    // Zero means not registered, which lets a callback tell that the bubble's other event has
    // already been handled.
    bool Watching() const { return end != 0; }
};

// Without a player nothing happens, and the bubble stays as it was. With a player but no bubble,
// the player still enters the talking state, holding an empty handle.
void Talk(SpeechBubble* bubble)
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    p->SetTransition(Transition::PlayerTalking);
    p->CurrentSpeechBubble = engine::Handle<SpeechBubble>(bubble);
    if (bubble)
        bubble->GetGameObject()->SetActive(true);
}
} // namespace

// The order matters: Mix picks by index and gives the entry at kShortMixEntry its own timing.
Trader::Trader() { AnimationsForMix = engine::List<std::string>::New({"abacus", "coin", "martini", "shower2"}); }

// ---- states ----

class Trader::TraderIdleState : public FSMState
{
public:
    explicit TraderIdleState(Trader& trader) : _trader(trader)
    {
        stateID = StateID::ObjectInitial;
        // The cast needs Transition and StateID to give matching entries the same numeric value.
        // ObjectInitial is included so that idle can be entered again from itself, as MakeFSM and
        // Restore request.
        for (Transition t : {Transition::ObjectInitial, Transition::ObjectInteracted1, Transition::ObjectInteracted2,
                             Transition::ObjectInteracted3, Transition::ObjectInteracted4})
            AddTransition(t, static_cast<StateID>(t));
    }
    void DoBeforeEntering() override
    {
        // This value lasts only if Mix returns early, for example on an empty list; the wait is
        // then TimeTillDistraction plus 4 seconds. Otherwise Mix overwrites it.
        _t = -4.0f;
        Loop(_trader.SoundHelper.Get(), "idle", true);
        _trader.Mix(_t);
    }
    void Reason() override
    {
        _t += engine::Time::deltaTime();
        // The timer keeps growing while the player is on the way here, so the choice below falls
        // on the first frame after he turns elsewhere.
        if (_t <= _trader.TimeTillDistraction || _trader.PlayerHeadsToMe())
            return;
        // The distraction switches the obstacle off, so it has to wait until the obstacle allows a
        // change; until then another filler clip fills the time.
        if (_trader.WalkwayMayChange())
            _trader.SetTransition(Transition::ObjectInteracted1);
        else
            _trader.Mix(_t);
    }
    void Act() override {}

    float _t = 0.0f;

private:
    Trader& _trader;
};

class Trader::TraderDistractedState : public FSMState
{
public:
    explicit TraderDistractedState(Trader& trader) : _trader(trader)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
        AddTransition(Transition::ObjectInteracted4, StateID::ObjectInteracted4);
    }
    void DoBeforeEntering() override
    {
        // The way past him is open only while this state lasts; DoBeforeLeaving closes it again.
        Enable(_trader.ObstacleToControl.Get(), false);
        engine::SkeletonAnimation* a = _trader.Animator.Get();
        PlayEmpty(a, 1, 0.1f);
        Queue(a, 1, "drown_in", false, 0.1f, 0.4f);
        Loop(_trader.SoundHelper.Get(), "idle", false);
        _listener.Listen(a, SkeletonListener::Kind::Complete, &_trader,
                         [this](Trader&, engine::TrackEntry* e, const engine::SkeletonEvent*) { OnComplete(e); });
        _idleCounter = 0;
    }
    void DoBeforeLeaving() override
    {
        _listener.Remove();
        Enable(_trader.ObstacleToControl.Get(), true);
    }
    void ClearState() override { _listener.Remove(); }
    void Reason() override {}
    void Act() override {}

    int _idleCounter = 0;

private:
    void OnComplete(engine::TrackEntry* e)
    {
        // The idle loop on track 0 completes too, so other tracks are ignored. The Active() check
        // drops a callback that arrives after the listener was removed.
        if (!e || e->TrackIndex() != 1 || !_listener.Active())
            return;
        engine::SkeletonAnimation* a = _trader.Animator.Get();
        const std::string& name = e->AnimationName();
        if (name == "drown_in")
            Play(a, 1, "drown_idle", false, 0.0f);
        else if (name == "drown_idle")
        {
            // Only the first completion restarts drown_idle and queues the way out. A second one
            // raises the counter to 2 and does nothing, so it cannot replace the queue before
            // drown_out plays.
            if (++_idleCounter == 1)
            {
                Play(a, 1, "drown_idle", false, 0.0f);
                Queue(a, 1, "drown_out", false, 2.43f, 0.0f);
                QueueEmpty(a, 1, 0.1f, 3.0f);
            }
        }
        else if (name == "drown_out")
            _trader.SetTransition(Transition::ObjectInitial);
    }

    Trader& _trader;
    SkeletonListener _listener;
};

class Trader::TraderAngryState : public FSMState
{
public:
    explicit TraderAngryState(Trader& trader) : _trader(trader)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted4, StateID::ObjectInteracted4);
    }
    void DoBeforeEntering() override
    {
        engine::SkeletonAnimation* a = _trader.Animator.Get();
        PlayEmpty(a, 2, 0.25f);
        Queue(a, 2, "angry2", false, 0.2f, 0.25f);
        QueueEmpty(a, 2, 0.3f, 2.2f);
        _trader.StartRoutine("AngrySound", _trader.SoundLater("angry", 0.5f, false));
    }
    void DoBeforeLeaving() override { ClearTrack(_trader.Animator.Get(), 2); }
    void Reason() override
    {
        EdgeObstacleDelayed* o = _trader.ObstacleToControl.Get();
        // Anger lasts as long as the obstacle's delay runs. Without an obstacle it ends at the
        // first check.
        if (!o || !o->DelayInProcess())
            _trader.SetTransition(Transition::ObjectInitial);
    }
    void Act() override {}

private:
    Trader& _trader;
};

class Trader::TraderReactionState : public FSMState
{
public:
    explicit TraderReactionState(Trader& trader) : _trader(trader)
    {
        stateID = StateID::ObjectInteracted3;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
    }
    void DoBeforeEntering() override
    {
        engine::SkeletonAnimation* a = _trader.Animator.Get();
        // The dog reaction has no dialogue and ends by a timer after 1.6 seconds. The other path
        // goes from the player's bubble to the trader's answer and ends with that second bubble.
        if (_trader.NextReactionToDog)
        {
            Play(a, 2, "reaction_to_dog", false, 0.2f);
            QueueEmpty(a, 2, 0.3f, 1.0f);
            _trader.StartRoutine("ReactionEnd", _trader.ReturnToIdleAfter(1.6f));
            return;
        }
        Talk(_trader.PlayerBubble.Get());
        Call("dialog", false);
        _girl.Start(_trader.PlayerBubble.Get(), [this] { GirlEnded(); });
        // Asks for the talking clip again each time it completes, so the gesture goes on for as
        // long as the player's bubble does. The clip name comes from the dictionary because the
        // body reports the translated name.
        _body.Listen(Body(), SkeletonListener::Kind::Complete, &_trader,
                     [](Trader&, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                         if (e && e->AnimationName() == CharacterUtils::GetValueFromDictionary("dialog"))
                             Call("dialog", false);
                     });
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->DropPendingTarget();
    }
    void DoBeforeLeaving() override
    {
        ClearTrack(_trader.Animator.Get(), 2);
        _girl.Stop();
        _own.Stop();
        _body.Remove();
    }
    void Reason() override {}
    void Act() override {}

private:
    void GirlEnded()
    {
        // End and skip share this handler, so a second signal must not start the answer again;
        // Stop() below has zeroed the token by then.
        if (!_girl.Watching())
            return;
        _girl.Stop();
        _body.Remove();
        Play(_trader.Animator.Get(), 2, "reaction_to_character", false, 0.2f);
        Sound(_trader.SoundHelper.Get(), "answer");
        Talk(_trader.TraderBubble.Get());
        _own.Start(_trader.TraderBubble.Get(), [this] { TraderEnded(); });
        Call("idle", false);
    }
    void TraderEnded()
    {
        if (!_own.Watching())
            return;
        _own.Stop();
        // The player is released before the trader goes idle, undoing the PlayerTalking state that
        // Talk set for both bubbles.
        if (PlayerCharacter* p = PlayerCharacter::Instance())
            p->SetTransition(Transition::PlayerIdle);
        _trader.SetTransition(Transition::ObjectInitial);
    }

    Trader& _trader;
    BubbleWatch _girl;
    BubbleWatch _own;
    SkeletonListener _body;
};

class Trader::TraderCatchingState : public FSMState
{
public:
    explicit TraderCatchingState(Trader& trader) : _trader(trader)
    {
        stateID = StateID::ObjectInteracted4;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
    }
    void DoBeforeEntering() override
    {
        // Restore has already enabled the collider, called Away and moved him, so entering from a
        // save must not repeat the departure animation.
        if (_trader.Loading)
            return;
        Enable(_trader.SafeCollider.Get(), true);
        engine::SkeletonAnimation* a = _trader.Animator.Get();
        engine::AnimationState* st = StateOf(a);
        engine::TrackEntry* current = st ? st->GetCurrent(1) : nullptr;
        if (current && (current->AnimationName() == "drown_idle" || current->AnimationName() == "drown_in"))
        {
            // The distraction ends from where it is; the rest of its queue is dropped.
            const std::string name = current->AnimationName();
            // Name and time are copied out before Play, which replaces the entry that current
            // points to.
            const float time = current->AnimationTime();
            if (engine::TrackEntry* again = Play(a, 1, name, false, 0.0f))
                again->SetTrackTime(time);
            // Continues from the point reached: with drown_idle at 1 second, the clip restarts at
            // 1 second and drown_out follows with a delay of 2.43, while drown_in uses 2.5.
            Queue(a, 1, "drown_out", false, name == "drown_idle" ? 2.43f : 2.5f, 0.0f);
        }
        _trader.Away();
    }
    void DoBeforeLeaving() override
    {
        // Cleared on the way out so that the next catching scene, entered in normal play, runs its
        // full entry.
        _trader.Loading = false;
        Enable(_trader.SafeCollider.Get(), false);
        _trader.ClearHillsFlags();
        _listener.Remove();
        _trader.AtStall();
        Checkpoint();
    }
    void ClearState() override { _listener.Remove(); }
    // Reached through DirectorSignal. With ok he only shows anger and stays in this state; without
    // it he brings the dog to the cage, and the end of that clip returns him to idle.
    void SingleAction(bool ok) override
    {
        engine::SkeletonAnimation* a = _trader.Animator.Get();
        if (ok)
        {
            Loop(_trader.SoundHelper.Get(), "idle", false);
            Play(a, 1, "angry", false, 0.5f);
            Queue(a, 1, "angry", false, 2.5f);
            QueueEmpty(a, 1, 0.0f, 6.0f);
            _trader.StartRoutine("ReactionSound", _trader.SoundLater("reaction", 0.5f, true));
            return;
        }
        Play(a, 0, kIdle, true, 0.5f);
        Loop(_trader.SoundHelper.Get(), "idle", true);
        Play(a, 1, "dog_to_cage", false, 0.0f);
        // Listens after dog_to_cage has started and only to track 1, because the looping idle on
        // track 0 would otherwise end the scene early.
        _listener.Listen(a, SkeletonListener::Kind::Complete, &_trader,
                         [this](Trader& t, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                             if (!e || e->TrackIndex() != 1 || !_listener.Active())
                                 return;
                             _listener.Remove();
                             t.SetTransition(Transition::ObjectInitial);
                         });
    }
    void Reason() override {}
    void Act() override {}

private:
    Trader& _trader;
    SkeletonListener _listener;
};

// ---- the trader ----

void Trader::Start() { InteractableObject::Start(); }

void Trader::MakeFSM()
{
    Fsm = std::make_unique<FSMSystem>();
    Fsm->AddState(std::make_unique<TraderIdleState>(*this));
    Fsm->AddState(std::make_unique<TraderDistractedState>(*this));
    Fsm->AddState(std::make_unique<TraderAngryState>(*this));
    Fsm->AddState(std::make_unique<TraderReactionState>(*this));
    Fsm->AddState(std::make_unique<TraderCatchingState>(*this));
    // Enters idle only when no other transition was saved. For the rest, the machine waits for
    // Restore to choose the state.
    if (CurrentTransition == Transition::ObjectInitial)
        Fsm->PerformTransition(Transition::ObjectInitial);
}

void Trader::SetTransition(Transition t) { FSMOwner::SetTransitionKeepRequest(Fsm.get(), CurrentTransition, t); }

void Trader::SubscribeObstacle()
{
    EdgeObstacleDelayed* o = ObstacleToControl.Get();
    // Both start paths and repeated starts come through here, so the flag keeps one subscription.
    // A missing obstacle leaves the flag unset, and a later call can still subscribe.
    if (_obstacleSubscribed || !o)
        return;
    _obstacleSubscribed = true;
    engine::Handle<Trader> self(this);
    o->OnPlayerFacedObstacle.Add([self] {
        if (Trader* t = self.Get())
            t->SetTransition(Transition::ObjectInteracted2);
    });
}

void Trader::HandStart()
{
    Started = true;
    MakeFSM();
    SubscribeObstacle();
    Play(Animator.Get(), 0, kIdle, true);
    Loop(SoundHelper.Get(), "idle", true);
    // HandStart and EndCutscene both register this listener; the check prevents each clip's sound
    // from playing twice.
    if (!_startListener.Active())
        _startListener.Listen(Animator.Get(), SkeletonListener::Kind::Start, this,
                              [](Trader& t, engine::TrackEntry* e, const engine::SkeletonEvent*) { t.OnAnimationStart(e); });
    Restore();
}

void Trader::EndCutscene()
{
    if (!_startListener.Active())
        _startListener.Listen(Animator.Get(), SkeletonListener::Kind::Start, this,
                              [](Trader& t, engine::TrackEntry* e, const engine::SkeletonEvent*) { t.OnAnimationStart(e); });
    Started = true;
    Play(Animator.Get(), 0, kIdle, true, 1.0f);
    Loop(SoundHelper.Get(), "idle", true);
    MakeFSM();
    SubscribeObstacle();
}

// A distraction, anger or reaction cannot be resumed midway and falls back to idle at the stall.
// Only the catching scene is resumed, with him already at TraderTeleportPos.
void Trader::Restore()
{
    switch (CurrentTransition)
    {
    case Transition::ObjectInteracted1:
    case Transition::ObjectInteracted2:
    case Transition::ObjectInteracted3:
        CurrentTransition = Transition::ObjectInitial;
        SetTransition(Transition::ObjectInitial);
        AtStall();
        break;
    case Transition::ObjectInteracted4:
        // Has to be set before SetTransition below, since the catching state reads it on entry.
        Loading = true;
        Enable(SafeCollider.Get(), true);
        Away();
        if (engine::Transform* to = TraderTeleportPos.Get())
            GetGameObject()->GetTransform()->SetPosition(to->position());
        SetTransition(Transition::ObjectInteracted4);
        break;
    default:
        AtStall();
        break;
    }
    if (_keyTaken)
        HideKey();
}

// Counterpart of Away: here the obstacle blocks with the sneak move and his own collider is on,
// while Away switches both off and sets the long move.
void Trader::AtStall()
{
    if (EdgeObstacleDelayed* o = ObstacleToControl.Get())
    {
        o->SetEnabled(true);
        o->ChangeMove(MoveTypes::Sneak, 0.6f);
    }
    SetOwnCollider(true);
}

void Trader::Away()
{
    if (EdgeObstacleDelayed* o = ObstacleToControl.Get())
    {
        o->ChangeMove(MoveTypes::Long, 1.0f);
        o->SetEnabled(false);
    }
    SetOwnCollider(false);
}

void Trader::SetOwnCollider(bool on)
{
    if (auto* c = GetGameObject()->GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void Trader::ClearHillsFlags()
{
    if (Location3::Hills* h = Hills.Get())
    {
        h->AnimationInProcess = false;
        h->HillsAnimation = false;
    }
}

void Trader::Update()
{
    if (!Started || !Fsm)
        return;
    InteractableObject::Update();
    if (FSMState* s = Fsm->CurrentState())
        s->Reason();
    // Fetched again because Reason may have changed the state; Act then runs on the new one.
    if (FSMState* s = Fsm->CurrentState())
        s->Act();
}

// Plays one random filler on track 1 and rewinds the caller's timer to cover it. With an empty
// list or name the timer stays untouched, so idle tries again on its next check.
void Trader::Mix(float& timer)
{
    const int count = static_cast<int>(AnimationsForMix.Count());
    if (count == 0)
        return;
    // The result is used directly as an index, so the upper bound must be exclusive.
    const int i = engine::Random::Range(0, count);
    const std::string name = AnimationsForMix[static_cast<size_t>(i)];
    if (name.empty())
        return;
    const float delay = engine::Random::Range(1.0f, 2.5f);
    engine::SkeletonAnimation* a = Animator.Get();
    const float d = Length(a, name);
    PlayEmpty(a, 1, 0.25f);
    engine::TrackEntry* e = Queue(a, 1, name, false, delay);
    if (i == kShortMixEntry)
    {
        if (e)
            e->SetMixDuration(0.05f);
        QueueEmpty(a, 1, 0.2f, 3.546955f);
    }
    else
    {
        if (e)
            e->SetMixDuration(0.2f);
        QueueEmpty(a, 1, 0.2f, delay + d - 1.55f);
    }
    // Leaves delay plus clip length plus 1 second before the threshold. With a limit of 20, a 3
    // second clip and a delay of 2, the timer becomes 14 and reaches 20 after 6 seconds.
    timer = TimeTillDistraction - d - delay - 1.0f;
}

// Counts both the current target and a move that is still pending, so a click on him already holds
// back the distraction.
bool Trader::PlayerHeadsToMe() const
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return false;
    if (p->TargetInteractable.Get() == this)
        return true;
    const PlayerCharacter::MoveTarget* pending = p->PendingMoveTarget();
    return pending && pending->InteractableObject.Get() == this;
}

bool Trader::WalkwayMayChange() const
{
    EdgeObstacleDelayed* o = ObstacleToControl.Get();
    return !o || o->CheckoutForResetType();
}

void Trader::OnAnimationStart(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    SoundHelperObject* s = SoundHelper.Get();
    const std::string& name = entry->AnimationName();
    if (name == "drown_in")
        Sound(s, "in");
    else if (name == "drown_idle")
        Sound(s, "in_idle");
    else if (name == "drown_out")
    {
        if (s)
            s->OnSoundStopEvent("in_idle");
        Sound(s, "out");
    }
    else if (name == "shower2")
        Sound(s, "shower");
    else if (name == "coin")
    {
        Sound(s, "coin");
        // The coin is heard twice, at once and again 0.9 seconds later.
        StartRoutine(SoundLater("coin", 0.9f, false));
    }
    else if (name == "dog_to_cage")
        Sound(s, "dog");
}

// The name is taken by value because the coroutine outlives the call: callers pass literals, and a
// reference to the temporary string would dangle after the wait.
engine::Routine Trader::SoundLater(std::string name, float seconds, bool stopIdle)
{
    co_await engine::WaitForSeconds(seconds);
    Sound(SoundHelper.Get(), name);
    if (stopIdle)
        Loop(SoundHelper.Get(), "idle", false);
}

engine::Routine Trader::ReturnToIdleAfter(float seconds)
{
    co_await engine::WaitForSeconds(seconds);
    SetTransition(Transition::ObjectInitial);
}

void Trader::SetReactionState(bool reactionToDog)
{
    // Requests outside idle are dropped, not queued. The flag is written before the transition
    // because the reaction state reads it on entry.
    if (CurrentStateID() != StateID::ObjectInitial)
        return;
    NextReactionToDog = reactionToDog;
    SetTransition(Transition::ObjectInteracted3);
}

// Only 1 counts as success; any other number reaches SingleAction as false. The states that do not
// override SingleAction leave the signal to their base class.
void Trader::DirectorSignal(int state)
{
    if (Fsm && Fsm->CurrentState())
        Fsm->CurrentState()->SingleAction(state == 1);
}

void Trader::HideKey()
{
    // Saved, so Restore can hide the key slots again after a load.
    _keyTaken = true;
    for (const char* slot : kKeySlots)
        HideSlot(Animator.Get(), slot);
}

void Trader::HardRefresh()
{
    // The hills may reset him before anything started him.
    if (!Fsm)
        MakeFSM();
    Loading = false;
    Enable(SafeCollider.Get(), false);
    ClearHillsFlags();
    AtStall();
    Loop(SoundHelper.Get(), "idle", true);
    engine::SkeletonAnimation* a = Animator.Get();
    ResetSkeleton(a);
    for (const char* slot : kKeySlots)
        HideSlot(a, slot);
    Play(a, 0, kIdle, true);
    // This path does not go through SetTransition, so CurrentTransition is set by hand to keep the
    // saved value in step with the machine.
    Fsm->PushTransition(Transition::ObjectInitial);
    CurrentTransition = Transition::ObjectInitial;
}

void Trader::FastAnimation(int track)
{
    engine::AnimationState* st = StateOf(Animator.Get());
    // An absent animation state gives a null entry, which ToEnd receives as it is.
    ToEnd(st ? st->GetCurrent(track) : nullptr);
}

void Trader::OnMouseClick()
{
    // Recomputed on each click before the base handler runs, so a value from an earlier state does
    // not linger.
    Active = CurrentStateID() == StateID::ObjectInitial;
    InteractableObject::OnMouseClick();
}

// Outside idle the use is refused. In idle, the cube makes the player speak a remark, while
// otherwise only Bubble is shown.
void Trader::OnUse()
{
    if (CurrentStateID() != StateID::ObjectInitial)
    {
        Call("false", true);
        return;
    }
    if (!CubeActive())
    {
        SetActive(Bubble.Get(), true);
        return;
    }
    SpeechBubble* bubble = CubeBubble.Get();
    Talk(bubble);
    if (!bubble)
        return;
    engine::Handle<Trader> self(this);
    auto ended = [self] {
        if (Trader* t = self.Get())
            t->CubeRemarkEnded();
    };
    _cubeEndToken = bubble->OnGoingToEnd.Add(ended);
    _cubeSkipToken = bubble->OnSkip.Add(ended);
    // Stays false until the remark ends, as another round of registrations would overwrite the two
    // tokens and leave the first pair impossible to remove.
    Usable = false;
}

// Runs for either end or skip and removes both registrations, so the one that did not fire cannot
// trigger after a later remark.
void Trader::CubeRemarkEnded()
{
    if (SpeechBubble* b = CubeBubble.Get())
    {
        b->OnGoingToEnd.Remove(_cubeEndToken);
        b->OnSkip.Remove(_cubeSkipToken);
    }
    _cubeEndToken = _cubeSkipToken = 0;
    Usable = true;
}

} // namespace InteractableObjects::Location3
