/*
 * Blocks input while the player is between the ends of one chosen edge of the watched map. It
 * applies until the trader reaches ObjectInteracted4; after that, or on another map or edge, this
 * code leaves Blocked untouched.
 */
#include "locations/location3/ControllBlocker.h"

#include "core/input/InputController.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location3/Trader.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(ControllBlocker, "InteractableObjects.Location3.ControllBlocker")
{
    builder.Field("Trader", &ControllBlocker::Trader).DontSave();
    builder.Field("MapToWatch", &ControllBlocker::MapToWatch).DontSave();
    builder.Field("EdgeIndex", &ControllBlocker::EdgeIndex).DontSave();
}

void ControllBlocker::Update()
{
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = MapToWatch.Get();
    Location3::Trader* trader = Trader.Get();
    if (!input || !map || !trader || input->CurrentMap.Get() != map)
        return;
    if (map->CurrentPlayerEdge != EdgeIndex || trader->CurrentTransition == Transition::ObjectInteracted4)
        return;
    const float t = map->PlayerCurrentT;
    // At t = 0.5 input is blocked; at 0.005 or 0.995 the player counts as standing at an end and
    // input is free.
    input->Blocked = t > 0.01f && t < 0.99f;
}

} // namespace InteractableObjects::Location3
