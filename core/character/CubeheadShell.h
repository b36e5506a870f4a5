#pragma once
// The cube head's body.

#include "core/character/PlayerShell.h"

class CubeheadShell : public PlayerShell
{
    ENGINE_CLASS(CubeheadShell, PlayerShell)
};
