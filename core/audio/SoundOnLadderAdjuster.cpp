/*
 * Polls the input controller and a movement map every frame and writes a music volume while the
 * player is on the watched edge.
 */
#include "core/audio/SoundOnLadderAdjuster.h"

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(SoundOnLadderAdjuster, "SoundOnLadderAdjuster")
{
    builder.Field("MusicObject", &SoundOnLadderAdjuster::MusicObject);
    builder.Field("MapToLookAt", &SoundOnLadderAdjuster::MapToLookAt);
    builder.Field("EdgeToTookAt", &SoundOnLadderAdjuster::EdgeToTookAt);
}

void SoundOnLadderAdjuster::Update()
{
    VerticeMovementMap* map = MapToLookAt.Get();
    InputController* input = InputController::Instance();
    SoundHelperObject* music = MusicObject.Get();
    // An edge number alone does not tell which map is in use, so the map must also be the input
    // controller's current one.
    if (!map || !music || !input || input->CurrentMap.Get() != map || map->CurrentPlayerEdge != EdgeToTookAt)
        return;
    // A parameter of 0.25 gives a factor of 0.75. The zero fade time suits a value that is written
    // again every frame.
    music->SetRelativeVolume("music", 1.0f - map->PlayerCurrentT, 0.0f);
}
