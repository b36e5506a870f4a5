#pragma once
// What a tap on a picture part does to one part: it moves by `Direction` places.

#include <cstdint>

#include "engine/object/HandleType.h"
#include "engine/reflect/ClassRegistry.h"

namespace InteractableObjects::Location7::PuzzleMinigame
{

class PuzzleGamePart;

struct PuzzlePartInfluence
{
    ENGINE_STRUCT(PuzzlePartInfluence)

public:
    engine::Handle<PuzzleGamePart> Part;
    int32_t Direction = 1;
};

} // namespace InteractableObjects::Location7::PuzzleMinigame
