/*
 * Registers the snapshot's members for reflection, from the scene objects to the storytellers,
 * each under a string that repeats the member's own spelling, capitals included.
 */
#include "persistence/save/SaveGame.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(SaveGame, "SaveGame")
{
    builder.Field("sceneObjects", &SaveGame::sceneObjects);
    builder.Field("Scene", &SaveGame::Scene);
    builder.Field("CurrentMapID", &SaveGame::CurrentMapID);
    builder.Field("ObjectInHandsID", &SaveGame::ObjectInHandsID);
    builder.Field("InventoryObjects", &SaveGame::InventoryObjects);
    builder.Field("collection", &SaveGame::collection);
    builder.Field("TellersForAchieve", &SaveGame::TellersForAchieve);
}
