#pragma once
// The girl's body.

#include "core/character/PlayerShell.h"

class GirlShell : public PlayerShell
{
    ENGINE_CLASS(GirlShell, PlayerShell)
};
