#pragma once
// A value between minValue and maxValue (0..1 unless set), moved by pressing or dragging along it
// and by code. A change raises onValueChanged with the new value; the fill rectangle spans the
// value's part of its parent and the handle sits at it (by their anchors). The pointer is read
// against the handle's parent rectangle (or the fill's, or the slider's own).
//
// Scene data fields (besides the control's): "minValue", "maxValue", "wholeNumbers", "value",
// "direction", "fillRect", "handleRect" (references), "onValueChanged" (a call list taking the float).

#include "engine/interface/EventList.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/widgets/Selectable.h"

namespace engine
{

class RectTransform;

enum class SliderDirection : int32_t
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};
ENGINE_ENUM(SliderDirection, "Engine.SliderDirection", LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler
{
    ENGINE_CLASS(Slider, Selectable)

public:
    EventList<float> onValueChanged;

    float value() const { return _value; }
    // Clamped to the range (and rounded with wholeNumbers); a change raises onValueChanged.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    float minValue() const { return _minValue; }
    void SetMinValue(float v);
    float maxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection direction() const { return _direction; }
    void SetDirection(SliderDirection d);
    RectTransform* fillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void ReadPointer(const PointerEventData& e);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Handle<RectTransform> _fillRect;
    Handle<RectTransform> _handleRect;
};

} // namespace engine
