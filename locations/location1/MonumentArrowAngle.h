#pragma once
// The aiming panel's arrow: a press around it asks the monument to turn the barrel towards the
// touch (again every frame while held), and the arrow mirrors the barrel while it turns.

#include "engine/interface/PointerEventData.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location1
{

class Monument;
class MonumentFakedAnimation;

class MonumentArrowAngle : public engine::Behaviour
{
    ENGINE_CLASS(MonumentArrowAngle, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData);
    void SetPointerOn(bool on) { _pointerOn = on; }
    bool PointerOn() const { return _pointerOn; }

    engine::Handle<location1::Monument> Monument;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<location1::MonumentFakedAnimation> MonumentFakedAnimation;

private:
    void Aim();
    float ArrowAngle() const;
    void SetArrowAngle(float angle);
    engine::Routine Angling();

    bool _pointerOn = false;
    float _lastAngle = 40.0f;
    engine::Vector3 _lastMousePosition;
};

} // namespace location1
