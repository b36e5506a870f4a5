#pragma once
// One entry of a settings dropdown: it grows while the pointer is over it (as menu buttons do,
// silently), chooses itself on click and scrolls its list when dragged.

#include "engine/curves/AnimationCurve.h"
#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "frontend/menus/HoverGrowth.h"

#include <string>

class CustomDropdown;
namespace engine
{
class Text;
}

class CustomDropdownOption : public engine::Behaviour,
                             public engine::PointerEnterHandler,
                             public engine::PointerExitHandler,
                             public engine::PointerClickHandler,
                             public engine::DragHandler
{
    ENGINE_CLASS(CustomDropdownOption, engine::Behaviour)

public:
    engine::Handle<CustomDropdown> ConnectedToDropdown;
    engine::Handle<engine::Text> LabelText;
    float SizeMultiplication = 1.0f;
    engine::AnimationCurve Curve;
    float MultiplicationTime = 0.0f;

    const std::string& OptionText() const { return _currentKey; }
    // Also shows the key on the label.
    void SetOptionText(const std::string& key);

    void Start() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

private:
    HoverGrowth::Target Growth();

    engine::Vector3 _scaleStandart;
    engine::Vector3 _scaleTarget;
    engine::Handle<engine::Transform> _transform;
    std::string _currentKey;
    float _t = 0.0f;
};
