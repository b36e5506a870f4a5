#pragma once
// Writes a sprite reference as an empty record; it reads back as no sprite.

#include "persistence/save/NrbfBlankSurrogate.h"

class SpriteSurrogate final : public NrbfBlankSurrogate
{
};
