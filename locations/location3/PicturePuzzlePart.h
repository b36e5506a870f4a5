#pragma once
// One tile of the theatre's picture; a click turns it a quarter turn clockwise.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SpriteRenderer;
}

namespace InteractableObjects::Location3
{

class PicturePuzzle;

class PicturePuzzlePart : public InteractableObject
{
    ENGINE_CLASS(PicturePuzzlePart, InteractableObject)

public:
    void Start() override;
    void OnMouseOn() override {}
    void OnMouseClick() override;
    void Hide();
    // The turn of index i: i quarter turns clockwise as seen.
    static float AngleOf(int i) { return static_cast<float>(i) * -90.0f; }

    engine::Handle<::InteractableObjects::Location3::PicturePuzzle> PicturePuzzle;
    engine::Handle<engine::SpriteRenderer> Renderer;
    int CorrectI = 0;
    int RotationI = 0;
    bool IsCorrectPosition = false;

private:
    engine::Routine Turn();
};

} // namespace InteractableObjects::Location3
