/*
 * Runs the samurai's patrol as a state machine: he idles and walks between points on spline edges,
 * chases off a player who comes within reach ahead of him, and is put out of action for good by a
 * sneezing fit. Update lets the current state decide, then move, and then looks for the player. A
 * catch passes through StopPlayer, MoveToPoint, the angry state, PlayerFear and a screen fade, and
 * CatchReset then puts the player and the patrol back. Input stays locked from StopPlayer until
 * CatchReset, so a path that leaves the sequence early must release it. The states, routines and
 * skeleton listeners share the turn flags, TargetPoint, Direction and DirectionToSet.
 */
#include "locations/location3/Patroller.h"

#include <cmath>
#include <vector>

#include "core/audio/SoundHelperObject.h"
#include "core/fsm/FSMOwner.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/interaction/EmptyObject.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/Edge.h"
#include "core/movement/ToWindowMove.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "core/movement/WindowsHolder.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location3/BatutCube.h"
#include "locations/location3/Scafandr.h"
#include "locations/location3/Trampoline.h"
#include "persistence/services/AchievementsBase.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Patroller, "InteractableObjects.Location3.Patroller")
{
    builder.Field("IdleTime", &Patroller::IdleTime).DontSave();
    builder.Field("MovementSpeed", &Patroller::MovementSpeed).DontSave();
    builder.Field("MapToMoveOn", &Patroller::MapToMoveOn).DontSave();
    builder.Field("MoveEdges", &Patroller::MoveEdges).DontSave();
    builder.Field("MovePoints", &Patroller::MovePoints).DontSave();
    builder.Field("Animator", &Patroller::Animator).DontSave();
    builder.Field("ElectroAnimator", &Patroller::ElectroAnimator).DontSave();
    builder.Field("Scafandr", &Patroller::Scafandr).DontSave();
    builder.Field("Trampoline", &Patroller::Trampoline).DontSave();
    builder.Field("Magnet", &Patroller::Magnet).DontSave();
    builder.Field("ObjectToSetActiveWhileDeactivating", &Patroller::ObjectToSetActiveWhileDeactivating).DontSave();
    builder.Field("UIToActivateOnCompletionLeft", &Patroller::UIToActivateOnCompletionLeft).DontSave();
    builder.Field("UIToActivateOnCompletionRight", &Patroller::UIToActivateOnCompletionRight).DontSave();
    builder.Field("CurrentWindowMove", &Patroller::CurrentWindowMove).DontSave();
    builder.Field("ConnectedWindowMove", &Patroller::ConnectedWindowMove).DontSave();
    builder.Field("WindowToEnable", &Patroller::WindowToEnable).DontSave();
    builder.Field("WindowToDisable", &Patroller::WindowToDisable).DontSave();
    builder.Field("MapToSwitchTo", &Patroller::MapToSwitchTo).DontSave();
    builder.Field("EdgeToSetPlayerOn", &Patroller::EdgeToSetPlayerOn).DontSave();
    builder.Field("VerticeToSetPlayerOn", &Patroller::VerticeToSetPlayerOn).DontSave();
    builder.Field("EdgeTToSetPlayerOn", &Patroller::EdgeTToSetPlayerOn).DontSave();
    builder.Field("CameraPosition", &Patroller::CameraPosition).DontSave();
    builder.Field("PlayerScale", &Patroller::PlayerScale).DontSave();
    builder.Field("Empty", &Patroller::Empty).DontSave();
    builder.Field("SoundHelper", &Patroller::SoundHelper).DontSave();
    builder.Field("CanCatchPlayer", &Patroller::CanCatchPlayer).DontSave();
    builder.Field("CatchAfterTurn", &Patroller::CatchAfterTurn).DontSave();
    builder.Field("ReadyToCatch", &Patroller::ReadyToCatch).DontSave();
    builder.Field("Loading", &Patroller::Loading).DontSave();
    builder.Private("_turnProcess", &Patroller::_turnProcess).DontSave();
    builder.Private("_stopStarted", &Patroller::_stopStarted).DontSave();
    builder.Private("_usedFaid", &Patroller::_usedFaid).DontSave();
    builder.Private("_saveChecked", &Patroller::_saveChecked).DontSave();
    // From here on the fields lack DontSave: they are what CheckoutSave and the states resume from
    // after a load. The flags above, such as CatchAfterTurn and _stopStarted, start afresh with
    // the scene, so a catch in progress is not resumed.
    builder.Field("CurrentTransition", &Patroller::CurrentTransition);
    builder.Field("Direction", &Patroller::Direction);
    builder.Field("CurrentT", &Patroller::CurrentT);
    builder.Field("CurrentEdge", &Patroller::CurrentEdge);
    builder.Field("TargetPoint", &Patroller::TargetPoint);
    builder.Field("DirectionToSet", &Patroller::DirectionToSet);
    builder.Private("_currentTurnState", &Patroller::_currentTurnState);
    builder.Field("MagnetTaken", &Patroller::MagnetTaken);
}

namespace
{
constexpr const char* kIdle = "01 - idle 2";
constexpr const char* kWalk = "02 - walk";
constexpr const char* kTurn = "10 - turn around";
// Measured in the spline parameter T, not in world units, so the real distance depends on the
// length of the edge.
constexpr float kFrontOffset = 0.3f;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
} // namespace

// ---- states ----

class Patroller::PatrollerIdleState : public FSMState
{
public:
    // He stands at a patrol point, turning before or after the wait when the point is an end of
    // the route. All five transitions are accepted, its own included, which covers the restored
    // requests CheckoutSave makes as well as the ordinary ones.
    explicit PatrollerIdleState(Patroller& p) : _patroller(p)
    {
        stateID = StateID::ObjectInitial;
        for (Transition t : {Transition::ObjectInitial, Transition::ObjectInteracted1, Transition::ObjectInteracted2,
                             Transition::ObjectInteracted3, Transition::ObjectInteracted4})
            AddTransition(t, static_cast<StateID>(t));
    }
    void DoBeforeEntering() override
    {
        Patroller& p = _patroller;
        // On this path the idle animation and sound are started by Turn() once he has been
        // mirrored, so they are not started here.
        if (p._currentTurnState == ETurnState::TurnBeforeIdle)
            p.StartTurn();
        else
        {
            p.PlayIdle();
            // TargetPoint already names the next point. On the three-point route 1 therefore means
            // he stands at an end, while 0 or 2 means he stands at the middle point, where the
            // electric effect plays with a side chosen by his direction.
            if (p.TargetPoint == 1)
                Sound(p.SoundHelper.Get(), "magnet_idle");
            else
            {
                if (Location3::Scafandr* suit = p.Scafandr.Get())
                    suit->PlayElectro();
                Play(p.ElectroAnimator.Get(), 0, p.Direction == 1 ? "Turn on purple side" : "Turn on red side", false,
                     0.0f);
                Sound(p.SoundHelper.Get(), "magnet_near_luke");
            }
        }
        // Starting below zero adds a second to the wait: with IdleTime 2 he leaves after about 3
        // seconds. A turn before idling runs inside that time, so its 0.7 seconds leave about 2.3
        // of standing.
        _t = -1.0f;
    }
    void DoBeforeLeaving() override
    {
        Patroller& p = _patroller;
        // Leaving in mid-turn, for example when the coffee state is requested, stops the routine
        // before its mirror step. The rest of the turn is done here at once, so the facing and the
        // turn flags do not stay half changed.
        if (!p._turnProcess)
            return;
        p.StopRoutine(p._turnRoutine);
        p.Mirror();
        PlayEmpty(p.Animator.Get(), 1, 1.0f);
        p._currentTurnState = ETurnState::NoTurn;
        p._turnProcess = false;
    }
    void Reason() override
    {
        Patroller& p = _patroller;
        _t += engine::Time::deltaTime();
        if (_t <= p.IdleTime)
            return;
        // Pushes the timer far back so that the following frames do not start a second turn while
        // the 0.7 second one is still running.
        _t = -100.0f;
        if (p._currentTurnState != ETurnState::TurnAfterIdle)
        {
            // The moving state starts no animation of its own, so whoever requests it must also
            // play the walk; Turn() and CheckoutSave do the same.
            p.PlayWalk();
            p.SetTransition(Transition::ObjectInteracted1);
        }
        else
            p.StartTurn();
    }
    void Act() override {}

    float _t = 0.0f;

private:
    Patroller& _patroller;
};

// Walks along the edges by CurrentT and picks the next target on arrival. A positive Direction
// raises T and counts TargetPoint down to 0, a negative one lowers T and counts it up to the last
// point.
class Patroller::PatrollerMovingState : public FSMState
{
public:
    explicit PatrollerMovingState(Patroller& p) : _patroller(p)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
        AddTransition(Transition::ObjectInteracted3, StateID::ObjectInteracted3);
    }
    // Direction changes here and not when the new heading is chosen, so during the idle before it
    // Direction still holds the heading he arrived with and DirectionToSet the one he will leave
    // with.
    void DoBeforeEntering() override { _patroller.Direction = _patroller.DirectionToSet; }
    void Act() override
    {
        Patroller& p = _patroller;
        BezierSpline* curve = p.Curve(p.CurrentEdge);
        if (!curve)
            return;
        const float s = curve->ProduceLinearTForward(p.CurrentT, engine::Time::deltaTime(), static_cast<float>(p.Direction));
        // The speed scales the step obtained from the curve and Direction gives its sign; position
        // is then always derived from edge and T, never the other way round.
        p.CurrentT += p.MovementSpeed * static_cast<float>(p.Direction) * s;
        p.SetXFrom(p.CurrentEdge, p.CurrentT);
    }
    void Reason() override
    {
        Patroller& p = _patroller;
        const int tp = p.TargetPoint;
        // A point needs both an edge and a T, so the shorter array sets the count. With the empty
        // arrays from the constructor the count is 0 and no arrival or edge change is handled.
        const int points = static_cast<int>(std::min(p.MovePoints.Length(), p.MoveEdges.Length()));
        if (tp < 0 || tp >= points)
            return;
        // The window is 0.03 wide in T, centred on the point, and must exceed the step of one
        // frame. A much higher MovementSpeed could carry him over it without an arrival.
        const bool reached = std::fabs(p.CurrentT - p.MovePoints[static_cast<size_t>(tp)]) < 0.015f &&
                             p.CurrentEdge == p.MoveEdges[static_cast<size_t>(tp)];
        if (p.Direction <= 0)
        {
            if (!reached)
            {
                // The start of an edge joins the end of the previous one: at T 0.005 on edge 2 he
                // continues on edge 1 at T 1.
                if (p.CurrentT < 0.01f)
                {
                    p.CurrentEdge -= 1;
                    p.CurrentT = 1.0f;
                    if (p.CurrentEdge < 0)
                    {
                        engine::Log::Info(" got error with patroller ");
                        p.CurrentEdge = 0;
                    }
                }
                return;
            }
            if (tp != points - 1)
                p.TargetPoint = tp + 1;
            else
            {
                // Last point: he waits first and turns afterwards. With three points, arriving at
                // 2 sets the target to 1 and the new direction to 1.
                p.DirectionToSet = 1;
                p.TargetPoint = tp - 1;
                p._currentTurnState = ETurnState::TurnAfterIdle;
            }
            p.SetTransition(Transition::ObjectInitial);
            return;
        }
        if (!reached)
        {
            if (p.CurrentT > 0.99f)
            {
                p.CurrentEdge += 1;
                p.CurrentT = 0.0f;
                // Running off the end of edge 2 while heading for point 0 counts as reaching it.
                // He is put back at T 0.99 of edge 2 and gets the same turn, target and direction
                // as in a normal arrival, so the two branches must stay in step.
                if (p.CurrentEdge >= 3 && p.TargetPoint == 0)
                {
                    p.CurrentT = 0.99f;
                    p.CurrentEdge = 2;
                    p.SetXFrom(2, 0.99f);
                    p.TargetPoint = 1;
                    p._currentTurnState = ETurnState::TurnBeforeIdle;
                    p.DirectionToSet = -1;
                    p.SetTransition(Transition::ObjectInitial);
                }
            }
            return;
        }
        if (tp > 0)
            p.TargetPoint = tp - 1;
        else
        {
            // Point 0: here he turns first and idles afterwards, the reverse of the order at the
            // last point.
            p.DirectionToSet = -1;
            p.TargetPoint = 1;
            p._currentTurnState = ETurnState::TurnBeforeIdle;
        }
        p.SetTransition(Transition::ObjectInitial);
    }

private:
    Patroller& _patroller;
};

// The catch itself: attention, a wait until the player stands in place, the scare, then the fade.
// The states it can go to are idle and moving, so the coffee state cannot be requested from here.
class Patroller::PatrollerAngryState : public FSMState
{
public:
    explicit PatrollerAngryState(Patroller& p) : _patroller(p)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
    }
    void DoBeforeEntering() override
    {
        Patroller& p = _patroller;
        // The count lives in the state object and starts at zero whenever MakeFSM builds the
        // machine. The equality makes the fifth catch the single one that asks for the
        // achievement.
        if (++_timesAngry == 5)
            if (AchievementsBase* a = AchievementsBase::Instance())
                a->UnlockAchievement(AchievementsBase::AchievementsEnum::SAMURAI_GUARDIAN_GOT_YOUR_ASS_3_TIMES_L3);
        if (InputController* input = InputController::Instance())
        {
            // Both locks are released in CatchReset, which runs after the fade started at the end
            // of the scare.
            input->GlobalBlocked = true;
            input->DontContinue = true;
        }
        ToWindowMove* exit = p.CurrentWindowMove.Get();
        if (exit && exit->CheckUsed())
        {
            p.PlayIdle();
            Sound(p.SoundHelper.Get(), "magnet_idle");
            return;
        }
        Play(p.Animator.Get(), 0, "05 - attention", false);
        Sound(p.SoundHelper.Get(), ByForm("warning"));
        // One listener serves the whole sequence and tells the steps apart by animation name. The
        // idle loop played in between completes too and is ignored because its name matches
        // neither branch.
        p._angry.Listen(p.Animator.Get(), SkeletonListener::Kind::Complete, &p,
                        [](Patroller& self, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                            if (!e || !self._angry.Active())
                                return;
                            const std::string& name = e->AnimationName();
                            if (name == "05 - attention")
                            {
                                self.PlayIdle();
                                Sound(self.SoundHelper.Get(), "magnet_idle");
                                self.StartRoutine("WaitForTurn", self.WaitForTurn());
                            }
                            else if (name == "06 - shoo girl" || name == "07 - shoo cube")
                            {
                                ToWindowMove* out = self.CurrentWindowMove.Get();
                                if (!(out && out->CheckUsed()))
                                {
                                    // Marks the coming fade as his own. OnFadedIn hears every fade
                                    // of the shared fader and acts on those for which this flag is
                                    // set.
                                    self._usedFaid = true;
                                    if (FadeInOut* f = FadeInOut::Instance())
                                        f->FadeIn(true, 0.0f);
                                }
                                // Removed before the transition so that later completions in the
                                // idle state cannot reach this handler.
                                self._angry.Remove();
                                self.SetTransition(Transition::ObjectInitial);
                            }
                        });
    }
    void DoBeforeLeaving() override {}
    void Reason() override {}
    void Act() override {}

    int _timesAngry = 0;

private:
    Patroller& _patroller;
};

// He walks to the coffee spot and sneezes there once the coffee is ready too. Arrival and
// readiness may come in either order: whichever is second starts Allergia. The single way out is
// the inactive state.
class Patroller::PatrollerCofeeState : public FSMState
{
public:
    explicit PatrollerCofeeState(Patroller& p) : _patroller(p)
    {
        stateID = StateID::ObjectInteracted3;
        AddTransition(Transition::ObjectInteracted4, StateID::ObjectInteracted4);
    }
    void DoBeforeEntering() override
    {
        Patroller& p = _patroller;
        // True when he already heads towards larger x, or stands at point 0 and is to leave that
        // way. In the second case Direction is still the old one, which is why DirectionToSet is
        // tested as well. Otherwise Rotate turns him first and sets _move afterwards.
        if ((p.TargetPoint == 1 && p.DirectionToSet == -1) || p.Direction < 0)
        {
            _move = true;
            p.PlayWalk();
            return;
        }
        p.StartRoutine("Rotate", p.Rotate());
        Play(p.Animator.Get(), 1, kTurn, false);
        Sound(p.SoundHelper.Get(), "turn");
    }
    // The signal that the coffee is ready. If he is still on his way it is remembered for Stop()
    // and the player goes back to idle; if he has arrived, the sneezing starts at once.
    void SingleAction(bool) override
    {
        if (_onPoint)
            Allergia();
        else
        {
            _coffeeIsReady = true;
            Call("idle", false);
        }
    }
    void Reason() override
    {
        if (!_move)
            return;
        Patroller& p = _patroller;
        const float x = p.X();
        // Replays the electric effect as he passes the spot. It runs on each frame within 0.02 of
        // it, and is skipped when Direction has stayed positive after a start from point 0.
        if (p.Direction < 0 && std::fabs(x - kElectroX) < 0.02f)
        {
            if (Location3::Scafandr* suit = p.Scafandr.Get())
                suit->PlayElectro();
            Play(p.ElectroAnimator.Get(), 0, "Turn on red side", false, 0.0f);
            return;
        }
        // The second test catches a long frame that steps over the 0.01 window, and also a start
        // that is already beyond the spot.
        if ((p.Direction < 0 && std::fabs(x - kCoffeeX) < 0.01f) || x > kCoffeeX)
            Stop();
    }
    void Act() override
    {
        // Here he moves by world x and not along the spline, so CurrentT and CurrentEdge no longer
        // describe where he is.
        if (_move)
            _patroller.SetX(_patroller.X() + _patroller.MovementSpeed * engine::Time::deltaTime());
    }

    bool _move = false;
    bool _onPoint = false;
    bool _coffeeIsReady = false;

private:
    void Stop()
    {
        Patroller& p = _patroller;
        // Snaps to the exact spot, removing the overshoot of the last step. CheckoutSave uses the
        // same position for a finished samurai.
        p.GetGameObject()->GetTransform()->SetPosition(CoffeeSpot());
        _move = false;
        _onPoint = true;
        if (_coffeeIsReady)
            Allergia();
        else
        {
            p.PlayIdle();
            Sound(p.SoundHelper.Get(), "magnet_idle");
        }
    }
    // Starts the fit and the player's hiding gesture side by side. Each has its own listener: the
    // samurai's end leads to the inactive state, the player's returns the player to idle, and
    // neither waits for the other.
    void Allergia()
    {
        Patroller& p = _patroller;
        Play(p.Animator.Get(), 0, "03 - allergia", false);
        p._allergy.Listen(p.Animator.Get(), SkeletonListener::Kind::Complete, &p,
                          [](Patroller& self, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                              if (!e || e->AnimationName() != "03 - allergia" || !self._allergy.Active())
                                  return;
                              SetActive(self.ObjectToSetActiveWhileDeactivating.Get(), true);
                              self._allergy.Remove();
                              self.SetTransition(Transition::ObjectInteracted4);
                              Sound(self.SoundHelper.Get(), "sneezes_1");
                              Sound(self.SoundHelper.Get(), "magnet_fall");
                          });
        Call("coffee_hide", false);
        if (PlayerCharacter* player = PlayerCharacter::Instance())
            Sound(CubeActive() ? player->CubeSoundObject.Get() : player->GirlSoundObject.Get(), "hide");
        p._bodyHide.Listen(Body(), SkeletonListener::Kind::Complete, &p,
                           [](Patroller& self, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                               if (!e || !self._bodyHide.Active() ||
                                   e->AnimationName() != CharacterUtils::GetValueFromDictionary("coffee_hide"))
                                   return;
                               self._bodyHide.Remove();
                               if (PlayerCharacter* player = PlayerCharacter::Instance())
                                   player->SetTransition(Transition::PlayerIdle);
                           });
        Sound(p.SoundHelper.Get(), "pepper");
    }

    Patroller& _patroller;
};

// The final state: it registers no transitions, so once entered the patrol and the catching are
// over for good.
class Patroller::PatrollerInactiveState : public FSMState
{
public:
    explicit PatrollerInactiveState(Patroller& p) : _patroller(p) { stateID = StateID::ObjectInteracted4; }
    void DoBeforeEntering() override
    {
        Patroller& p = _patroller;
        Play(p.Animator.Get(), 0, "04 - allergia loop", true);
        // Each end of the loop starts another round of sneezes, unnamed, so rounds can overlap.
        p._sneezes.Listen(p.Animator.Get(), SkeletonListener::Kind::Complete, &p,
                          [](Patroller& self, engine::TrackEntry*, const engine::SkeletonEvent*) {
                              self.StartRoutine(self.SneezesSound());
                          });
        // On a load CheckoutSave has already shown the object, and the completion buttons and the
        // new hint message are meant for the moment it happens, so they are skipped. The sneezes
        // then start with the first finished loop.
        if (p.Loading)
            return;
        SetActive(p.ObjectToSetActiveWhileDeactivating.Get(), true);
        SetActive(p.UIToActivateOnCompletionLeft.Get(), true);
        SetActive(p.UIToActivateOnCompletionRight.Get(), true);
        if (HintWindowController* hints = HintWindowController::Instance())
            hints->NewMessage();
        p.StartRoutine(p.SneezesSound());
    }
    void Reason() override {}
    void Act() override {}

private:
    Patroller& _patroller;
};

// ---- the samurai ----

Patroller::Patroller()
{
    CanCatchPlayer = true;
    MoveEdges = engine::Array<int>::New(0);
    MovePoints = engine::Array<float>::New(0);
}

// Builds all states anew, which also clears their counters and flags. The machine owns them;
// _movingState is a plain pointer that stays valid as long as this Fsm does.
void Patroller::MakeFSM()
{
    Fsm = std::make_unique<FSMSystem>();
    Fsm->AddState(std::make_unique<PatrollerIdleState>(*this));
    auto moving = std::make_unique<PatrollerMovingState>(*this);
    _movingState = moving.get();
    Fsm->AddState(std::move(moving));
    Fsm->AddState(std::make_unique<PatrollerAngryState>(*this));
    Fsm->AddState(std::make_unique<PatrollerCofeeState>(*this));
    Fsm->AddState(std::make_unique<PatrollerInactiveState>(*this));
}

// The order matters: the machine must exist before CheckoutSave requests a state, and CheckoutSave
// comes last because it may start animations and turns at once.
void Patroller::Start()
{
    _steps.Listen(Animator.Get(), SkeletonListener::Kind::Event, this,
                  [](Patroller& self, engine::TrackEntry*, const engine::SkeletonEvent* ev) {
                      if (ev && ev->Name() == "STEP")
                          Sound(self.SoundHelper.Get(), std::to_string(engine::Random::Range(1, 5)));
                  });
    InteractableObject::Start();
    MakeFSM();
    if (InventoryOnFloorObject* magnet = Magnet.Get())
    {
        // The token is known after Add has returned, yet the handler needs it to unsubscribe, so
        // both share it through this pointer. The handles make the call harmless if either object
        // is gone.
        auto token = std::make_shared<engine::Event<>::Token>(0);
        engine::Handle<Patroller> self(this);
        engine::Handle<InventoryOnFloorObject> item(magnet);
        *token = magnet->OnDestroyCallback.Add([self, item, token] {
            if (InventoryOnFloorObject* m = item.Get())
                m->OnDestroyCallback.Remove(*token);
            if (Patroller* p = self.Get())
                p->MagnetTaken = true;
        });
    }
    // The fader may outlast this object, so the handler holds a handle and not a raw pointer, and
    // the flag keeps a second Start from resetting the player twice per fade.
    if (FadeInOut* fader = FadeInOut::Instance(); fader && !_fadeSubscribed)
    {
        _fadeSubscribed = true;
        engine::Handle<Patroller> self(this);
        fader->FadedInDelegate.Add([self] {
            if (Patroller* p = self.Get())
                p->OnFadedIn();
        });
    }
    PlayAtEnd(ElectroAnimator.Get(), 0, "Turn on purple side", 0.0f);
    CheckoutSave();
}

void Patroller::OnEnable()
{
    // The first enabling comes before the save has been applied and must not overwrite it. A later
    // one, such as the window being shown again, starts the patrol over from its reset position
    // without changing the state.
    if (Fsm && _saveChecked)
        PatrolReset();
}

// CurrentTransition travels with each request because it is saved, read by CheckForPlayer and
// switched on by CheckoutSave; going to Fsm directly would bypass it.
void Patroller::SetTransition(Transition t) { FSMOwner::SetTransitionKeepRequest(Fsm.get(), CurrentTransition, t); }

// Turns the saved fields back into a running state. The facing is not saved, so it is worked out
// from direction and target: scale 1 looks towards larger x, -1 towards smaller x.
void Patroller::CheckoutSave()
{
    _saveChecked = true;
    switch (CurrentTransition)
    {
    case Transition::ObjectInteracted4:
        GetGameObject()->GetTransform()->SetPosition(CoffeeSpot());
        SetActive(ObjectToSetActiveWhileDeactivating.Get(), true);
        // Must be set before the transition, since the inactive state reads it on entry.
        Loading = true;
        SetTransition(Transition::ObjectInteracted4);
        break;
    case Transition::ObjectInteracted1:
        if (Direction < 0 && (TargetPoint == 1 || TargetPoint == 2))
            SetScaleX(1.0f);
        else if (TargetPoint >= 0 && TargetPoint <= 2)
            SetScaleX(-1.0f);
        SetTransition(Transition::ObjectInteracted1);
        PlayWalk();
        break;
    case Transition::ObjectInitial:
        // At an end the scale is the one before the turn: with target 1 and direction -1 he stands
        // at point 0 still facing -1, and the pending turn mirrors him to 1. At the middle point
        // it simply matches the direction he will take.
        if (DirectionToSet < 0)
        {
            if (TargetPoint == 0 || TargetPoint == 1)
                SetScaleX(-1.0f);
            else if (TargetPoint == 2)
                SetScaleX(1.0f);
        }
        else if (TargetPoint == 0 || TargetPoint == 2)
            SetScaleX(-1.0f);
        else if (TargetPoint == 1)
            SetScaleX(1.0f);
        SetTransition(Transition::ObjectInitial);
        break;
    // A save made during a catch or on the way to the coffee cannot be resumed midway, so he
    // starts a fresh patrol.
    default:
        PatrolReset();
        CurrentTransition = Transition::ObjectInitial;
        SetTransition(Transition::ObjectInitial);
        break;
    }
    // Last, so that it overrides the activation in the finished case: a magnet already taken does
    // not reappear.
    if (MagnetTaken)
        SetActive(ObjectToSetActiveWhileDeactivating.Get(), false);
}

// The start of a patrol: edge 1 at T 0.6, walking with rising T towards point 0, with no turn
// pending. It sets the data and the place but requests no state.
void Patroller::PatrolReset()
{
    Direction = 1;
    CurrentT = 0.6f;
    CurrentEdge = 1;
    TargetPoint = 0;
    DirectionToSet = 1;
    SetScaleX(-1.0f);
    _currentTurnState = ETurnState::NoTurn;
    SetXFrom(1, 0.6f);
}

// Null for a missing map or a negative index; MoveToPoint relies on null to tell that there is no
// neighbouring edge.
Edge* Patroller::EdgeOf(int edge) const
{
    VerticeMovementMap* map = MapToMoveOn.Get();
    return map && edge >= 0 ? map->EdgeAt(edge) : nullptr;
}

BezierSpline* Patroller::Curve(int edge) const
{
    Edge* e = EdgeOf(edge);
    return e ? e->Line.Get() : nullptr;
}

// Takes x alone from the curve; his height and depth stay as they are. Without a curve he does not
// move.
void Patroller::SetXFrom(int edge, float t)
{
    if (BezierSpline* curve = Curve(edge))
        SetX(curve->GetPoint(t).x);
}

float Patroller::X() const { return GetGameObject()->GetTransform()->position().x; }

void Patroller::SetX(float x)
{
    engine::Transform* t = GetGameObject()->GetTransform();
    engine::Vector3 p = t->position();
    p.x = x;
    t->SetPosition(p);
}

// The facing sits on the animator's object and not on his own, so mirroring him leaves his own
// transform alone.
float Patroller::ScaleX() const
{
    engine::SkeletonAnimation* a = Animator.Get();
    return a ? a->GetGameObject()->GetTransform()->localScale().x : 1.0f;
}

void Patroller::SetScaleX(float x)
{
    if (engine::SkeletonAnimation* a = Animator.Get())
    {
        engine::Transform* t = a->GetGameObject()->GetTransform();
        engine::Vector3 s = t->localScale();
        s.x = x;
        t->SetLocalScale(s);
    }
}

void Patroller::Mirror() { SetScaleX(-ScaleX()); }
void Patroller::PlayIdle() { Play(Animator.Get(), 0, kIdle, true); }
void Patroller::PlayWalk() { Play(Animator.Get(), 0, kWalk, true); }

// The turn plays on track 1 over whatever track 0 shows. The handle is kept so that the idle state
// can stop the routine when it is left early.
void Patroller::StartTurn()
{
    _turnRoutine = StartRoutine("Turn", Turn());
    Play(Animator.Get(), 1, kTurn, false);
    Sound(SoundHelper.Get(), "turn");
}

engine::Routine Patroller::Turn()
{
    _turnProcess = true;
    // The flip happens 0.7 seconds into the animation, and track 1 then blends out over a second.
    // Rotate uses the same timing for the same animation.
    co_await engine::WaitForSeconds(0.7);
    Mirror();
    PlayEmpty(Animator.Get(), 1, 1.0f);
    if (_currentTurnState == ETurnState::TurnBeforeIdle)
    {
        PlayIdle();
        Sound(SoundHelper.Get(), "magnet_idle");
        _currentTurnState = ETurnState::NoTurn;
        // Cleared before any transition: the idle state's leaving step would otherwise take the
        // turn for unfinished and mirror him a second time.
        _turnProcess = false;
        if (CatchAfterTurn)
            SetTransition(Transition::ObjectInteracted2);
    }
    else if (_currentTurnState == ETurnState::TurnAfterIdle)
    {
        PlayWalk();
        _currentTurnState = ETurnState::NoTurn;
        _turnProcess = false;
        // A player noticed during the turn was stopped at once, but the angry state had to wait
        // for this point.
        SetTransition(CatchAfterTurn ? Transition::ObjectInteracted2 : Transition::ObjectInteracted1);
    }
    else
        _turnProcess = false;
}

engine::Routine Patroller::Rotate()
{
    co_await engine::WaitForSeconds(0.7);
    Mirror();
    PlayEmpty(Animator.Get(), 1, 1.0f);
    PlayWalk();
    Direction = -1;
    // The state may have changed during the 0.7 seconds; the cast lets him walk on when the coffee
    // state is still the current one.
    if (auto* coffee = dynamic_cast<PatrollerCofeeState*>(Fsm ? Fsm->CurrentState() : nullptr))
        coffee->_move = true;
}

void Patroller::Update()
{
    InteractableObject::Update();
    if (!Fsm)
        return;
    if (FSMState* s = Fsm->CurrentState())
        s->Reason();
    // Fetched again because Reason may have changed the state; the movement then belongs to the
    // new one.
    if (FSMState* s = Fsm->CurrentState())
        s->Act();
    FadeInOut* fader = FadeInOut::Instance();
    const StateID id = CurrentStateID();
    // No catch starts during a fade or outside idle and walking, so the angry and coffee sequences
    // are not interrupted by another.
    if (!(fader && fader->InProgress()) && (id == StateID::ObjectInitial || id == StateID::ObjectInteracted1))
        CheckForPlayer();
}

// Looks along the way he faces. A player on another map, one in PlayerObjectMove, or one already
// being caught is left alone.
void Patroller::CheckForPlayer()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    InputController* input = InputController::Instance();
    if (!p || !input || p->CurrentStateID() == StateID::PlayerObjectMove || input->CurrentMap.Get() != MapToMoveOn.Get() ||
        !CanCatchPlayer || _stopStarted)
        return;
    // A player already walking out through the exit is not caught: nothing would clear the locks.
    if (ToWindowMove* exit = CurrentWindowMove.Get(); exit && exit->CheckUsed())
        return;
    // While idle, DirectionToSet is the facing to use, except when the turn comes after the wait:
    // at the last point it is already 1 while he still looks the other way, so it is flipped to
    // -1.
    int d = CurrentTransition == Transition::ObjectInitial ? DirectionToSet : Direction;
    if (_currentTurnState == ETurnState::TurnAfterIdle)
        d = -d;
    const float px = p->Transform ? p->Transform->position().x : p->GetGameObject()->GetTransform()->position().x;
    // The distance ahead of him, negative for a player behind. Direction 1 looks towards smaller
    // x: with him at 10 and the player at 8 it gives 2, with direction -1 it gives -2.
    const float g = d >= 1 ? X() - px : px - X();
    if (!InReach(g))
        return;
    // The player is halted right away even if the catch itself must wait for the end of the turn.
    StopPlayer();
    if (_turnProcess)
        CatchAfterTurn = true;
    else
        SetTransition(Transition::ObjectInteracted2);
}

void Patroller::StopPlayer()
{
    ToWindowMove* exit = CurrentWindowMove.Get();
    if (exit && exit->CheckUsed())
        return;
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (exit)
    {
        // Closes the exit until CatchReset opens it, and drops a walk already aimed at it, so the
        // player cannot leave in the middle of the catch.
        exit->CantBeUsed = true;
        const PlayerCharacter::MoveTarget* pending = p ? p->PendingMoveTarget() : nullptr;
        if (pending && pending->InteractableObject.Get() == exit)
            p->DropPendingTarget();
    }
    // Keeps CheckForPlayer from starting this again on the next frames; CatchReset clears it.
    _stopStarted = true;
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = true;
    // MoveToPoint forces the player to idle, so a gesture in progress is allowed to finish first.
    // Turns do not count as its end, because MoveToPoint waits for those itself.
    if (!p || p->CurrentStateID() != StateID::PlayerAnimating)
    {
        StartRoutine("MoveToPoint", MoveToPoint());
        return;
    }
    _bodyWait.Listen(Body(), SkeletonListener::Kind::Complete, this,
                     [](Patroller& self, engine::TrackEntry* e, const engine::SkeletonEvent*) {
                         if (!e || e->TrackIndex() != 0 || Contains(e->AnimationName(), "turn") || !self._bodyWait.Active())
                             return;
                         self._bodyWait.Remove();
                         self.StartRoutine("MoveToPoint", self.MoveToPoint());
                     });
}

engine::Routine Patroller::MoveToPoint()
{
    while (Contains(Current(Body(), 0), "turn"))
        co_await engine::NextFrame();
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->ClearTargets();
        p->SetTransition(Transition::PlayerIdle);
    }
    // During a turn the scale still shows the old side, so the direction he is turning to is used
    // instead. True means the player belongs on the side of rising T, which is smaller x.
    const bool ahead = _turnProcess ? DirectionToSet == 1 : ScaleX() != 1.0f;
    int edge = CurrentEdge;
    // From edge 1 at T 0.8 the spot ahead is 1.1, that is edge 2 at 0.1; from T 0.1 the spot on
    // the other side is -0.2, that is edge 0 at 0.8.
    float t = CurrentT + (ahead ? kFrontOffset : -kFrontOffset);
    // The spot stays on the patrol's own edges: past either end it is clamped to the edge he is on.
    if (t > 1.0f)
    {
        if (EdgeOf(edge + 1))
        {
            edge += 1;
            t -= 1.0f;
        }
        else
            t = 1.0f;
    }
    else if (t < 0.0f)
    {
        if (EdgeOf(edge - 1))
        {
            edge -= 1;
            t += 1.0f;
        }
        else
            t = 0.0f;
    }
    if (::EmptyObject* target = Empty.Get())
    {
        target->EdgeT = t;
        target->ConnectedToEdge = EdgeOf(edge);
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // The pause comes before the test below, because WaitWhile passes at once when the player is
    // not in the moving state.
    co_await engine::WaitForSeconds(0.5);
    auto moving = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        return p && p->CurrentStateID() == StateID::PlayerMove;
    };
    co_await engine::WaitWhile(moving);
    // Makes the player face him: when the spot lies at smaller x, ahead is true and the player
    // must look right. The second that follows leaves time for the turn.
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->RightOriented != ahead)
        Call("turn", false);
    co_await engine::WaitForSeconds(1.0);
    ReadyToCatch = true;
}

// Holds the scare until MoveToPoint has the player in place, but for about 4 seconds at most, so a
// walk that does not finish cannot leave the game locked.
engine::Routine Patroller::WaitForTurn()
{
    float budget = 4.0f;
    while (!ReadyToCatch && budget >= 0.0f)
    {
        budget -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    PlayerFear();
}

// Plays the scare for the current form; its end is picked up by the angry state's listener, which
// matches these two animation names. The cube's fright waits for an event inside his animation,
// while the girl's starts together with it.
void Patroller::PlayerFear()
{
    if (CubeActive())
    {
        Play(Animator.Get(), 0, "07 - shoo cube", false);
        _shoo.Listen(Animator.Get(), SkeletonListener::Kind::Event, this,
                     [](Patroller& self, engine::TrackEntry*, const engine::SkeletonEvent* ev) {
                         if (!ev || ev->Name() != "cube_afraid_start" || !self._shoo.Active())
                             return;
                         PlayerCharacter* p = PlayerCharacter::Instance();
                         // With something in hand the cube uses the gesture that shows it being
                         // held.
                         Call(p && p->ObjectInHands.Get() ? "samurai_fear_batut" : "samurai_fear", false);
                         Sound(self.SoundHelper.Get(), "afraid_cube");
                         self._shoo.Remove();
                     });
        return;
    }
    Play(Animator.Get(), 0, "06 - shoo girl", false);
    Call("samurai_fear", false);
    Sound(SoundHelper.Get(), engine::Random::Value() > 0.5f ? "afraid_girl" : "afraid_girl_2");
}

// Sends the player out through the same fade and reset, without the scare animations.
void Patroller::GetPlayerOut()
{
    _usedFaid = true;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
    if (FadeInOut* f = FadeInOut::Instance())
        f->FadeIn(true, 0.0f);
}

void Patroller::OnFadedIn()
{
    if (_usedFaid)
        CatchReset();
}

// Runs once the screen is covered. It moves the view and the player to the neighbouring window,
// releases the locks and restarts the patrol.
void Patroller::CatchReset()
{
    _usedFaid = false;
    SetActive(WindowToEnable.Get(), true);
    if (engine::Camera* camera = engine::Camera::main())
        camera->GetGameObject()->GetTransform()->SetPosition(CameraPosition);
    if (WindowsHolder* holder = WindowsHolder::Instance())
        holder->OnWindowChanged();
    PlayerCharacter* p = PlayerCharacter::Instance();
    InputController* input = InputController::Instance();
    if (p)
    {
        if (engine::Transform* t = p->Transform.Get())
            t->SetLocalScale(PlayerScale);
        // The standard scale is changed along with the current one, so that code which restores it
        // does not bring back the size used in the old window.
        p->ScaleStandart = PlayerScale;
    }
    VerticeMovementMap* map = MapToSwitchTo.Get();
    if (input && map)
        input->CurrentMap = map;
    Edge* edge = EdgeToSetPlayerOn.Get();
    if (map)
    {
        // The map keeps its own record of where the player is; edge, vertex and T must agree with
        // the position set below, or the next walk would start from the wrong place.
        if (edge)
            map->CurrentPlayerEdge = edge->EdgeI;
        if (Vertice* v = VerticeToSetPlayerOn.Get())
            map->CurrentPlayerVertice = v->VerticeI;
        map->PlayerCurrentT = EdgeTToSetPlayerOn;
    }
    if (p)
    {
        // The sign of the scale carries the facing: an x of 0.5 means right, -0.5 left.
        p->RightOriented = PlayerScale.x > 0.0f;
        if (edge && edge->Line.Get() && p->Transform.Get())
        {
            const engine::Vector3 at = edge->Line->GetPoint(EdgeTToSetPlayerOn);
            p->Transform->SetPosition({at.x, at.y, edge->Z1});
        }
        p->SetTransition(Transition::PlayerIdle);
    }
    if (input)
    {
        input->GlobalBlocked = false;
        input->DontContinue = false;
    }
    // All three catch flags are cleared together; one left set would block the next catch or
    // trigger it without cause.
    _stopStarted = CatchAfterTurn = ReadyToCatch = false;
    PatrolReset();
    if (p && p->ObjectInHands.Get())
        if (Location3::Trampoline* trampoline = Trampoline.Get())
        {
            trampoline->RefreshHands();
            if (BatutCube* block = trampoline->BatutCube.Get())
                block->Reset();
        }
    if (ToWindowMove* exit = CurrentWindowMove.Get())
        exit->CantBeUsed = false;
    // Taken after the locks, the patrol and the exit are restored, so the checkpoint holds the
    // settled state and not the catch.
    Checkpoint();
    SetActive(WindowToDisable.Get(), false);
}

// Plays the three sneezes in random order without repeats, at 0, 3 and 8 seconds.
engine::Routine Patroller::SneezesSound()
{
    // Each run draws from its own list, so overlapping runs never share or empty each other's.
    std::vector<int> indices = {1, 2, 3};
    // The range must equal the number of entries left: drawing index 1 from {1, 2, 3} plays
    // sneezes_2 and leaves {1, 3} for the draw with range 2.
    auto draw = [&indices](int range) {
        const auto i = static_cast<size_t>(engine::Random::Range(0, range));
        const int n = indices[i];
        indices.erase(indices.begin() + static_cast<long>(i));
        return "sneezes_" + std::to_string(n);
    };
    Sound(SoundHelper.Get(), draw(3));
    co_await engine::WaitForSeconds(3.0);
    Sound(SoundHelper.Get(), draw(2));
    co_await engine::WaitForSeconds(5.0);
    Sound(SoundHelper.Get(), draw(1));
}

} // namespace InteractableObjects::Location3
