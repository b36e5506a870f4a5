#pragma once
// One shard inside the glass panel: dragged near its place at the right angle (within 5 degrees)
// it snaps in and stays.

#include "engine/interface/EventHandlers.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class RectTransform;
}

namespace location2::glass
{

class GlassMinigame;

class GlassPart : public engine::Behaviour,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler
{
    ENGINE_CLASS(GlassPart, engine::Behaviour)

public:
    static constexpr float kTurn = 30.0f;
    static constexpr float kAngleTolerance = 5.0f;

    void Start() override;
    void OnEnable() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}

    void Rotate();
    void RotateLeft();
    // The shard's angle about the view axis in [0, 360); within 0.001 degrees of 360 reads 0.
    float Angle() const;

    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::RectTransform> RectT;
    engine::Handle<location2::glass::GlassMinigame> GlassMinigame;
    float TargetRotation = 0.0f;
    engine::Handle<engine::Transform> TargetPlace;
    int Index = 0;
    bool AtPlace = false;

private:
    engine::Transform* Own() const;
    bool Refused() const;
    void Turn(float degrees);
    void BackToRest();

    engine::Vector3 _initialPosition;
    engine::Vector3 _initialPositionRect;
    engine::Vector3 _offset;
    bool _dragging = false;
};

} // namespace location2::glass
