#pragma once
// Writes a texture reference as an empty record; it reads back as no texture.

#include "persistence/save/NrbfBlankSurrogate.h"

class Texture2DSurrogate final : public NrbfBlankSurrogate
{
};
