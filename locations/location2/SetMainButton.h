#pragma once
// One slider of the cabinet: held, it moves to the stop nearest to the pointer.

#include "core/interaction/InteractableObject.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/interface/EventHandlers.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace location2
{

class SetMain;

class SetMainButton : public InteractableObject, public engine::PointerDownHandler, public engine::PointerUpHandler
{
    ENGINE_CLASS(SetMainButton, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnMouseOn() override;
    void OnMouseClick() override {}
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The stop nearest to a point; on equal distance the lower index.
    int NearestStop(engine::Vector2 point) const;
    int CurrentPosition() const { return _currentPosition; }
    bool Moving() const { return _moving; }
    bool Held() const { return _down; }

    engine::Handle<location2::SetMain> SetMain;
    int IndexJ = 0;
    engine::AnimationCurve MovingCurve;
    float MoveTime = 0.5f;
    engine::Array<engine::Handle<engine::Transform>> Positions;

private:
    engine::Routine Move();

    int _currentPosition = 0;
    bool _down = false;
    bool _moving = false;
};

} // namespace location2
