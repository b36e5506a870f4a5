/*
 * Registers the settings of one mole round by name, all of them savable; MoleGame's Round reads
 * the length, the hammer cap and the ramp interval from them.
 */
#include "locations/location7/MoleGameStage.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(InteractableObjects::Location7::MoleGameStage, "InteractableObjects.Location7.MoleGameStage")
{
    using Stage = InteractableObjects::Location7::MoleGameStage;
    builder.Field("GameTime", &Stage::GameTime);
    builder.Field("StartingHammerActive", &Stage::StartingHammerActive);
    builder.Field("MaxHammersActive", &Stage::MaxHammersActive);
    builder.Field("MoreHammersTime", &Stage::MoreHammersTime);
}
