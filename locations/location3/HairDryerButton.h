#pragma once
// A knob of the hair dryer's panel, turned by dragging around it.

#include "engine/event/Event.h"
#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace InteractableObjects::Location3
{

class HairDryer;

class HairDryerButton : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler
{
    ENGINE_CLASS(HairDryerButton, engine::Behaviour)

public:
    HairDryerButton();
    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // A drag by `degrees` from the current angle (the panel's per-frame step uses it).
    void TurnBy(float degrees);
    void FastChangeLeft(int index);
    void FastChangeRight(int index);
    void SetAngle(float angle);
    void Block() { _dragging = false; }
    float Angle() const;
    // The knob's position for an angle, by `Intervals`.
    int PositionFor(float angle) const;

    static constexpr float kMinAngle = 138.0f;
    static constexpr float kMaxAngle = 224.0f;

    int Current = 0;
    engine::Array<int> Intervals;
    engine::Event<> OnChange;
    engine::Handle<::InteractableObjects::Location3::HairDryer> HairDryer;
    bool Temp = false;

private:
    void CheckPosition();
    void SetAngleRaw(float angle);
    engine::Vector2 FingerVector() const;

    engine::Handle<engine::Transform> _transform;
    bool _dragging = false;
    engine::Vector2 _last;
};

} // namespace InteractableObjects::Location3
