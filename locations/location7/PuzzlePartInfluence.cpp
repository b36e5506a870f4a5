/*
 * Registers the link between parts with reflection: Part is the one to move, and Direction is
 * added to its position before clamping.
 */
#include "locations/location7/PuzzlePartInfluence.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location7/PuzzleGamePart.h"

ENGINE_DEFINE_CLASS(InteractableObjects::Location7::PuzzleMinigame::PuzzlePartInfluence,
                    "InteractableObjects.Location7.PuzzleMinigame.PuzzlePartInfluence")
{
    using I = InteractableObjects::Location7::PuzzleMinigame::PuzzlePartInfluence;
    builder.Field("Part", &I::Part);
    builder.Field("Direction", &I::Direction);
}
