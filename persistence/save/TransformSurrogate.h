#pragma once
// Writes a transform reference as an empty record; it reads back as no transform.

#include "persistence/save/NrbfBlankSurrogate.h"

class TransformSurrogate final : public NrbfBlankSurrogate
{
};
