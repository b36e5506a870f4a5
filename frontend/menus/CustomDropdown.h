#pragma once
// The settings dropdown: a current text, a list of entries that opens and closes on click, and a
// scroll bar for long lists. The open list closes by itself half a second (unscaled) after the
// pointer left it, when its object is disabled and when an entry is chosen; choosing an entry
// raises OnValueChanged. While the main menu changes screens the dropdown ignores the pointer;
// while the pause menu does, a click closes it.
//
// Entries come from two places: AddOption creates them from CustomDropdownOptionPrefab, and
// designer-placed language entries register themselves (RegisterOption). Their keys are unique.

#include "engine/collections/OrderedDictionary.h"
#include "engine/interface/EventHandlers.h"
#include "engine/interface/EventList.h"
#include "engine/math/Vector2.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <optional>
#include <string>

class CustomDropdownOption;
class SliderLayoutControl;
namespace engine
{
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace engine

class CustomDropdown : public engine::Behaviour,
                       public engine::PointerClickHandler,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler
{
    ENGINE_CLASS(CustomDropdown, engine::Behaviour)

public:
    using OptionMap = engine::OrderedDictionary<std::string, engine::Handle<CustomDropdownOption>>;

    engine::Handle<engine::RectTransform> OptionsHolder;
    engine::Handle<engine::Image> Back;
    std::shared_ptr<engine::Sprite> BackClosed;
    std::shared_ptr<engine::Sprite> BackOpened;
    engine::Handle<engine::Text> CurrentOptionText;
    engine::EventList<> OnValueChanged;
    // Absent until the first entry registers; in registration order.
    std::optional<OptionMap> Options;
    engine::Handle<CustomDropdownOption> CurrentlySelectedOption;
    // The template path of the entries AddOption creates.
    std::string CustomDropdownOptionPrefab;
    engine::Handle<engine::Slider> Slider;
    engine::Handle<engine::GameObject> Arrow;
    engine::Handle<::SliderLayoutControl> SliderLayoutControl;
    engine::Handle<engine::Image> SliderBackImage;
    engine::Handle<engine::Image> SliderHandleImage;

    bool Opened() const { return _opened; }
    bool PointerOn() const { return _pointerOn; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

    void OpenInstantly();
    void CloseInstantly();
    // Shows `key` as the current text, remembers the entry, raises OnValueChanged and then runs
    // the click logic (which closes an open list).
    void SetCurrentOption(const std::string& key, CustomDropdownOption* option);
    // A new entry from the template under OptionsHolder; a key already present is refused.
    void AddOption(const std::string& key);
    // Registers an existing entry under `key`; false (one error line) when the key is present.
    bool RegisterOption(const std::string& key, CustomDropdownOption* option);
    // Destroys every entry and empties the current text; nothing at all while there are none.
    void ClearOptions();
    // Scrolls the list by a drag of `delta` (at most 0.02 of the scroll bar per call).
    void HandleContentDrag(engine::Vector2 delta);

private:
    void ClickLogic();

    bool _pointerOn = false;
    bool _opened = false;
    bool _interactable = true;
    float _pointerExitTime = 0.0f;
};
