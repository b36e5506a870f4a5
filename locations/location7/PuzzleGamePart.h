#pragma once
// One part of the cut picture: it sits at home or one place to either side; a tap on it moves it
// and the parts linked to it.

#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"
#include "locations/location7/PuzzlePartInfluence.h"

namespace engine
{
class RectTransform;
}

namespace InteractableObjects::Location7::PuzzleMinigame
{

class PuzzleGame;

class PuzzleGamePart : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler
{
    ENGINE_CLASS(PuzzleGamePart, engine::Behaviour)

public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void SetPosition(bool instantly);

    engine::Handle<InteractableObjects::Location7::PuzzleMinigame::PuzzleGame> PuzzleGame;
    engine::Array<PuzzlePartInfluence> Influences;
    int CurrentPosition = 0;
    engine::Vector3 CenterPosition;
    engine::Vector3 Offset;

private:
    engine::Routine Move();
    engine::RectTransform* Rect();

    engine::Handle<engine::RectTransform> _transform;
};

} // namespace InteractableObjects::Location7::PuzzleMinigame
