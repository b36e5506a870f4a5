/*
 * Seats the player in front of the stage or gets them up again, depending on ToStage. With it set,
 * OnUse does the seating and blocks saves. Without it, OnMouseClick starts the getting up, and a
 * callback at the end of that animation puts the player back on the map and allows saves. Both
 * paths switch off their own Collider and switch on ToEnable.
 */
#pragma once
// The seat in front of the stage, and the spot where a seated player gets up.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
}

namespace InteractableObjects::Location3
{

class StagePlayerController;

class StagePlace : public InteractableObject
{
    ENGINE_CLASS(StagePlace, InteractableObject)

public:
    StagePlace();
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    bool ToStage = false;
    engine::Handle<VerticeMovementMap> VerticeMapToSet;
    engine::Handle<Edge> EdgeToSet;
    float EdgeTToSet = 0.0f;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<engine::Collider2D> ToEnable;
    engine::Handle<::InteractableObjects::Location3::StagePlayerController> StagePlayerController;
    engine::Array<engine::Handle<engine::GameObject>> ButtonsToDisable;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void ShowButtons(bool on);
    void SwapColliders();
    void PutPlayerOnMap();
};

} // namespace InteractableObjects::Location3
