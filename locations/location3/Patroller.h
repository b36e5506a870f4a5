/*
 * Declares a patrolling character run by a finite state machine, with his place on the route kept
 * as an edge index and a parameter along that edge. The states are nested classes named here
 * without their bodies, while turning, walking and sneezing are declared as routines that can
 * spread over many frames. Skeleton listeners and the turn's routine handle are members, so they
 * last as long as the patroller does. A catch needs a gap strictly between 0 and 4: 3.9 is in
 * reach, while 0, 4 and a negative gap are not.
 */
#pragma once
// The samurai on the suit's screen: he patrols his path, pausing at each point and turning at both
// ends, catches a player who stands close in front of him and sends her back to a fixed spot, and,
// lured to the coffee with pepper, sneezes himself out of action for good.

#include <memory>

#include "engine/object/HandleType.h"
#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"
#include "locations/location3/Location3Calls.h"

// Forward declarations are enough because these types appear here only in handles, pointers and
// return types. Code that works with the object behind a handle needs the full header.
class EmptyObject;
class InventoryOnFloorObject;
class SoundHelperObject;
class ToWindowMove;
class Vertice;
class VerticeMovementMap;
class BezierSpline;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Scafandr;
class Trampoline;

class Patroller : public InteractableObject
{
    ENGINE_CLASS(Patroller, InteractableObject)

public:
    // NoTurn is zero and is also the starting value of _currentTurnState, so a new patroller
    // reports no turn.
    enum class ETurnState : int32_t
    {
        NoTurn = 0,
        TurnBeforeIdle = 1,
        TurnAfterIdle = 2,
    };

    // As nested classes the states may use Patroller's private members, so the private helpers
    // need no friend declarations.
    class PatrollerIdleState;
    class PatrollerMovingState;
    class PatrollerAngryState;
    class PatrollerCofeeState;
    class PatrollerInactiveState;

    Patroller();

    void Start() override;
    void Update() override;
    void OnEnable() override;

    void SetTransition(Transition t);
    void CheckForPlayer();
    void StopPlayer();
    void GetPlayerOut();
    // Gives NullStateID while Fsm is still empty, so it can be asked before the machine has been
    // built.
    StateID CurrentStateID() const { return Fsm ? Fsm->CurrentStateID() : StateID::NullStateID; }
    ETurnState TurnState() const { return _currentTurnState; }

    // The catch distance in front of him (strict on both sides).
    static constexpr float kCatchDistance = 4.0f;
    // Where the lure brings him, and where the suit's electro reacts on the way.
    static constexpr float kCoffeeX = 4.28f;
    static constexpr float kElectroX = -1.39462f;
    // Takes its x from kCoffeeX, so changing that constant moves the spot as well.
    static engine::Vector3 CoffeeSpot() { return {kCoffeeX, -7.236f, -2.0f}; }
    // Whether a catch happens at gap g in front of him.
    static bool InReach(float g) { return g > 0.0f && g < kCatchDistance; }

    float IdleTime = 2.0f;
    float MovementSpeed = 1.0f;
    engine::Handle<VerticeMovementMap> MapToMoveOn;
    engine::Array<int> MoveEdges;
    engine::Array<float> MovePoints;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> ElectroAnimator;
    // The type is written with its full path because the member has the same name as its class and
    // would hide it inside Patroller. The Trampoline field below needs this too.
    engine::Handle<::InteractableObjects::Location3::Scafandr> Scafandr;
    engine::Handle<::InteractableObjects::Location3::Trampoline> Trampoline;
    engine::Handle<InventoryOnFloorObject> Magnet;
    engine::Handle<engine::GameObject> ObjectToSetActiveWhileDeactivating;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionLeft;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionRight;
    engine::Handle<ToWindowMove> CurrentWindowMove;
    engine::Handle<ToWindowMove> ConnectedWindowMove;
    engine::Handle<engine::GameObject> WindowToEnable;
    engine::Handle<engine::GameObject> WindowToDisable;
    engine::Handle<VerticeMovementMap> MapToSwitchTo;
    engine::Handle<Edge> EdgeToSetPlayerOn;
    engine::Handle<Vertice> VerticeToSetPlayerOn;
    float EdgeTToSetPlayerOn = 0.0f;
    engine::Vector3 CameraPosition;
    // Defaults to one on each axis, since a scale of zero would flatten whatever receives it.
    engine::Vector3 PlayerScale = engine::Vector3::One();
    engine::Handle<::EmptyObject> Empty;
    engine::Handle<SoundHelperObject> SoundHelper;

    // The patroller is the sole owner of the machine, which is destroyed together with him.
    std::unique_ptr<FSMSystem> Fsm;
    bool CanCatchPlayer = true;
    bool CatchAfterTurn = false;
    bool ReadyToCatch = false;
    bool Loading = false;

    // Stored apart from the machine's own state, so the two agree only as long as the code keeps
    // them in step. CurrentStateID is the one that asks the machine.
    Transition CurrentTransition = Transition::ObjectInitial;
    int Direction = 1;
    // Forms a pair with CurrentEdge: the defaults mean parameter 0.6 on edge 1, the same kind of
    // pair that SetXFrom takes.
    float CurrentT = 0.6f;
    int CurrentEdge = 1;
    int TargetPoint = 0;
    int DirectionToSet = 1;
    bool MagnetTaken = false;

private:
    void MakeFSM();
    void CheckoutSave();
    void PatrolReset();
    BezierSpline* Curve(int edge) const;
    Edge* EdgeOf(int edge) const;
    void SetXFrom(int edge, float t);
    float X() const;
    void SetX(float x);
    float ScaleX() const;
    void SetScaleX(float x);
    void Mirror();
    void PlayIdle();
    void PlayWalk();
    void StartTurn();
    void OnFadedIn();
    void CatchReset();
    void PlayerFear();
    engine::Routine Turn();
    engine::Routine MoveToPoint();
    engine::Routine WaitForTurn();
    engine::Routine Rotate();
    engine::Routine SneezesSound();

    // A plain pointer that owns nothing. It starts null and must not be used after the state
    // object it points to is gone.
    PatrollerMovingState* _movingState = nullptr;
    bool _turnProcess = false;
    bool _stopStarted = false;
    bool _usedFaid = false;
    bool _saveChecked = false;
    ETurnState _currentTurnState = ETurnState::NoTurn;
    engine::RoutineHandle _turnRoutine;
    SkeletonListener _steps;
    SkeletonListener _bodyWait;
    SkeletonListener _angry;
    SkeletonListener _shoo;
    SkeletonListener _allergy;
    SkeletonListener _bodyHide;
    SkeletonListener _sneezes;
    bool _fadeSubscribed = false;
};

// The registered name joins the nested type with a plus sign where C++ writes a double colon. The
// values repeat those of the enum, so a change to one list must be made in the other.
ENGINE_ENUM(Patroller::ETurnState, "InteractableObjects.Location3.Patroller+ETurnState", NoTurn = 0, TurnBeforeIdle = 1,
            TurnAfterIdle = 2)

} // namespace InteractableObjects::Location3
