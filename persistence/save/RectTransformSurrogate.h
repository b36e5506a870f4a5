#pragma once
// Writes a interface transform reference as an empty record; it reads back as no interface transform.

#include "persistence/save/NrbfBlankSurrogate.h"

class RectTransformSurrogate final : public NrbfBlankSurrogate
{
};
