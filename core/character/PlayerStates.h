/*
 * Declares the player's states as classes nested in PlayerCharacter, over one small base that
 * holds the player and the state's id. Entering and leaving go through DoBeforeEntering and
 * DoBeforeLeaving; Reason and Act default to nothing, so a state overrides just the hooks it
 * needs. Data that must outlast a single call, such as a path, a spline or a time, sits in the
 * state object itself. Where those fields are public, code outside the state can fill them in.
 */
#pragma once
// The nine states of the player's machine. Each keeps the player it belongs to.

#include "core/character/PlayerCharacter.h"
#include "core/movement/BezierSpline.h"
#include "engine/event/Event.h"

class InputController;
class ToWindowMove;
class AnMovementMainObject;

// Holds the player by reference, so a state must not outlive its player and cannot be pointed at
// another one later.
class PlayerStateBase : public FSMState
{
public:
    // The id is assigned in the body because stateID is inherited, and an initializer list can
    // name only a class's own members and direct bases.
    PlayerStateBase(PlayerCharacter& player, StateID id) : _playerCharacter(player) { stateID = id; }
    void Reason() override {}
    void Act() override {}

protected:
    PlayerCharacter& _playerCharacter;
};

// Reason stays the empty base version here, so a switch out of idle has to start in Act, in OnHeld
// or outside the state.
class PlayerCharacter::PlayerIdleState : public PlayerStateBase
{
public:
    explicit PlayerIdleState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerIdle) {}
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void ClearState() override;
    void Act() override;

private:
    void OnHeld();
    float _enteredIdle = 0, _toEnterFirstIdle = 0, _toEnterSecondIdle = 0, _toEndterThirdIdle = 0;
    bool _hadFirst = false, _hadSecond = false;
    float _lastClick = 0;
    engine::Event<>::Token _clickToken = 0;
    // Kept beside the token because a token has meaning only for the event that issued it;
    // removing the click handler needs both.
    engine::Handle<InputController> _subscribedTo;
};

class PlayerCharacter::PlayerLongIdleState : public PlayerStateBase
{
public:
    explicit PlayerLongIdleState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerLongIdle) {}
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void Reason() override;

private:
    float _startedZ = 0;
};

class PlayerCharacter::PlayerMovingState : public PlayerStateBase
{
public:
    explicit PlayerMovingState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerMove) {}
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void Reason() override;
    void Act() override;

    std::vector<int> path;
    // Index into path, whose entries are vertices rather than edges; it must be within path's
    // bounds whenever path[pathI] is read.
    int pathI = 0;
    float Direction = 1.0f;
    float _startTurnTime = -0.4f;

private:
    bool CheckPlayerDirection() const;
    void UseTarget();
    void Arrive();
    // Moves onto the edge that joins path[pathI] and the vertex just reached; false when there is none.
    bool TurnOntoNextEdge();
    void ComputeDirection();
    void EndWalk(const std::string& why);
};

class PlayerCharacter::PlayerAnimatingState : public PlayerStateBase
{
public:
    explicit PlayerAnimatingState(PlayerCharacter& p);
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void Reason() override;
};

class PlayerCharacter::PlayerMovingOutState : public PlayerStateBase
{
public:
    explicit PlayerMovingOutState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerOut) {}
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void Reason() override;
    void Act() override;

    float _t = 0;
    float Direction = 1.0f;
    float MoveSpeed = 1.0f;
    engine::Handle<ToWindowMove> ConnectedMove;
    engine::Handle<BezierSpline> Spline;
};

class PlayerCharacter::PlayerInCutsceneState : public PlayerStateBase
{
public:
    explicit PlayerInCutsceneState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerCutscene) {}
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void Reason() override;
    float _t = 0;
};

class PlayerCharacter::PlayerInMiniCutsceneState : public PlayerStateBase
{
public:
    explicit PlayerInMiniCutsceneState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerMiniCutscene) {}
    void DoBeforeEntering() override;
    void Reason() override;
    float _t = 0;
};

class PlayerCharacter::PlayerObjectMovingState : public PlayerStateBase
{
public:
    explicit PlayerObjectMovingState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerObjectMove) {}
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void Act() override;

    // A handle can come back null from Get(), so test it before use. The same care applies to the
    // function below: calling an empty std::function throws std::bad_function_call.
    engine::Handle<AnMovementMainObject> ObjectToMoveOn;
    // The colliders the hop switches off while it runs (the hopping object names them).
    std::function<void(bool enabled)> SetHopCollidersEnabled;
};

class PlayerCharacter::PlayerTalkingState : public PlayerStateBase
{
public:
    explicit PlayerTalkingState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerTalking) {}
    void DoBeforeEntering() override;
    void Reason() override;
};
