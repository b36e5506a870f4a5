/*
 * Registers the lock's two speed settings and its teeth under their field names for reflection.
 */
#include "frontend/hud/Minigame.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(Minigame, "Minigame")
{
    builder.Field("MoveTime", &Minigame::MoveTime);
    builder.Field("OnCorrectAddition", &Minigame::OnCorrectAddition);
    builder.Field("Prongs", &Minigame::Prongs);
}
