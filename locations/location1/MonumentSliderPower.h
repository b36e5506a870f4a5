#pragma once
// The aiming panel's power slider: the knob glides at 3 units a second to where the player presses
// (a new target every frame while held) and writes the monument's power on the way.

#include "engine/interface/PointerEventData.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Camera;
class Image;
} // namespace engine

namespace location1
{

class Monument;
class MonumentFakedAnimation;

class MonumentSliderPower : public engine::Behaviour
{
    ENGINE_CLASS(MonumentSliderPower, engine::Behaviour)

public:
    void Update() override;
    void Setup();
    void OnPointerDown(engine::PointerEventData& eventData);
    void SetPointerOn(bool on) { _pointerOn = on; }
    float Position() const { return _position; }

    engine::Handle<location1::Monument> Monument;
    engine::Handle<engine::Transform> MinXHandle;
    engine::Handle<engine::Transform> MaxXHandle;
    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::Camera> Camera;
    engine::Handle<engine::Image> BackImage;
    engine::Handle<location1::MonumentFakedAnimation> MonumentFakedAnimation;

private:
    void Follow();
    void SetKnobX(float x);
    float PositionOf(float x) const;
    engine::Routine Pawwwa(float toPos);

    bool _pointerOn = false;
    float _position = 0.0f;
};

} // namespace location1
