#pragma once
// Scrolls the entries of a dropdown list: the holder's anchored y follows the scroll bar from its
// initial position (bar at 0) up to ChildOffset × (entries − IgnoreVal) (bar at 1), when that is
// higher. While the bar is shown the mouse wheel moves it (at most 0.1 a frame).

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class RectTransform;
class Slider;
class VerticalLayoutGroup;
} // namespace engine

class SliderLayoutControl : public engine::Behaviour
{
    ENGINE_CLASS(SliderLayoutControl, engine::Behaviour)

public:
    engine::Handle<engine::Slider> Slider;
    engine::Handle<engine::VerticalLayoutGroup> VerticalLayoutGroup;
    float ChildOffset = 0.0f;
    int IgnoreVal = 0;

    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Vector3 _initialPos;
};
