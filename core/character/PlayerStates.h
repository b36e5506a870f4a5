#pragma once
// The nine states of the player's machine. Each keeps the player it belongs to.

#include "core/character/PlayerCharacter.h"

class PlayerStateBase : public FSMState
{
public:
    explicit PlayerStateBase(PlayerCharacter& player, StateID id) : _playerCharacter(player) { stateID = id; }
    void Reason() override {}
    void Act() override {}

protected:
    PlayerCharacter& _playerCharacter;
};

class PlayerCharacter::PlayerIdleState : public PlayerStateBase
{
public:
    explicit PlayerIdleState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerIdle) {}
};

class PlayerCharacter::PlayerLongIdleState : public PlayerStateBase
{
public:
    explicit PlayerLongIdleState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerLongIdle) {}
};

class PlayerCharacter::PlayerMovingState : public PlayerStateBase
{
public:
    explicit PlayerMovingState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerMove) {}
};

class PlayerCharacter::PlayerAnimatingState : public PlayerStateBase
{
public:
    explicit PlayerAnimatingState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerAnimating) {}
};

class PlayerCharacter::PlayerMovingOutState : public PlayerStateBase
{
public:
    explicit PlayerMovingOutState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerOut) {}
};

class PlayerCharacter::PlayerInCutsceneState : public PlayerStateBase
{
public:
    explicit PlayerInCutsceneState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerCutscene) {}
};

class PlayerCharacter::PlayerInMiniCutsceneState : public PlayerStateBase
{
public:
    explicit PlayerInMiniCutsceneState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerMiniCutscene) {}
};

class PlayerCharacter::PlayerObjectMovingState : public PlayerStateBase
{
public:
    explicit PlayerObjectMovingState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerObjectMove) {}
};

class PlayerCharacter::PlayerTalkingState : public PlayerStateBase
{
public:
    explicit PlayerTalkingState(PlayerCharacter& p) : PlayerStateBase(p, StateID::PlayerTalking) {}
};
