#include "persistence/save/GameSave.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

// Member names and order are part of the file format.
ENGINE_DEFINE_CLASS(GameSave, "GameSave")
{
    builder.Field("ID", &GameSave::ID);
    builder.Field("ScreenID", &GameSave::ScreenID);
}
