/*
 * Registers the data of a screen exit and carries out the walk graph part of a screen change.
 * Switch makes the target map the input controller's current one, records on it where the player
 * stands, then tells its listeners. It moves no transform and turns no screen on or off itself.
 */
#include "core/movement/ToWindowMove.h"

#include "core/input/InputController.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(ToWindowMoveBase, "ToWindowMoveBase")
{
    builder.Field("WindowToEnable", &ToWindowMoveBase::WindowToEnable);
    builder.Field("WindowToDisable", &ToWindowMoveBase::WindowToDisable);
}

ENGINE_DEFINE_CLASS(ToWindowMove, "ToWindowMove")
{
    builder.Field("MoveType", &ToWindowMove::MoveType);
    builder.Field("MoveOutSpeed", &ToWindowMove::MoveOutSpeed);
    builder.Field("OutSpline", &ToWindowMove::OutSpline);
    builder.Field("TWhenFade", &ToWindowMove::TWhenFade);
    builder.Field("ConnectedWindow", &ToWindowMove::ConnectedWindow);
    builder.Field("MapToSwitchTo", &ToWindowMove::MapToSwitchTo);
    builder.Field("EdgeToSetPlayerOn", &ToWindowMove::EdgeToSetPlayerOn);
    builder.Field("VerticeToSetPlayerOn", &ToWindowMove::VerticeToSetPlayerOn);
    builder.Field("EdgeTToSetPlayerOn", &ToWindowMove::EdgeTToSetPlayerOn);
    builder.Field("ToggleCantStay", &ToWindowMove::ToggleCantStay);
    builder.Field("CameraPosition", &ToWindowMove::CameraPosition);
    builder.Field("PlayerScale", &ToWindowMove::PlayerScale);
    builder.Field("UseNewPosZ", &ToWindowMove::UseNewPosZ);
    builder.Field("PosZ", &ToWindowMove::PosZ);
    builder.Field("RotatePlayerToEdge", &ToWindowMove::RotatePlayerToEdge);
    builder.Field("DoubleClickActive", &ToWindowMove::DoubleClickActive);
    builder.Field("DontSave", &ToWindowMove::DontSave);
    builder.Field("CantBeUsed", &ToWindowMove::CantBeUsed);
}

void ToWindowMove::Switch()
{
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = MapToSwitchTo.Get();
    // Without both there is no change at all, and OnSwitchedDelegate is not raised.
    if (!input || !map)
        return;
    input->CurrentMap = map;
    // Edge and vertex are each optional: a missing one leaves the map's last value in place, while
    // the position along the edge below is overwritten every time.
    if (Edge* e = EdgeToSetPlayerOn.Get())
        map->CurrentPlayerEdge = e->EdgeI;
    if (Vertice* v = VerticeToSetPlayerOn.Get())
        map->CurrentPlayerVertice = v->VerticeI;
    // 0 is the end at the edge's FirstVertice and 1 the end at its SecondVertice.
    map->PlayerCurrentT = EdgeTToSetPlayerOn;
    // Raised last, so listeners find the new map current and the player's place on it set.
    OnSwitchedDelegate.Invoke();
}
