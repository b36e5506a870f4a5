#pragma once
// The volume slider of the settings: a row of N points between two end markers. Pressing or
// dragging on it picks one of N + 1 equal zones under the pointer (the leftmost is silence, the
// rightmost full volume), lights that many points and sets the global sound volume. It starts
// showing the stored volume.

#include "engine/interface/EventHandlers.h"
#include "engine/interface/EventList.h"
#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Image;
class Transform;
} // namespace engine

class CustomSlider : public engine::Behaviour,
                     public engine::PointerEnterHandler,
                     public engine::PointerExitHandler,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler
{
    ENGINE_CLASS(CustomSlider, engine::Behaviour)

public:
    engine::Handle<engine::Transform> Min;
    engine::Handle<engine::Transform> Max;
    engine::Array<engine::Handle<engine::Image>> Points;
    engine::Color SetColor = engine::Color::White();
    float Value = 0.0f;
    engine::EventList<float> SlidedEvent;

    void Start() override;
    void Update() override;
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Lights the first whole-part-of(N × v) points and leaves the rest white.
    void SetDisplay(float value);

private:
    void ReadPointer();

    bool _down = false;
    bool _warnedNoPoints = false;
};
