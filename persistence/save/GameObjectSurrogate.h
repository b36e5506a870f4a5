#pragma once
// Writes a scene object reference as an empty record; it reads back as no scene object.

#include "persistence/save/NrbfBlankSurrogate.h"

class GameObjectSurrogate final : public NrbfBlankSurrogate
{
};
