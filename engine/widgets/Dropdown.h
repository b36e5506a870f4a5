#pragma once
// A choice among options: the caption shows the chosen option's text (and image), a click opens
// the list (the `listObject`, shown while expanded) and choosing an entry sets `value`, closes the
// list and raises onValueChanged with the index. Without options the value is 0 and the caption
// empty.
//
// Scene data fields (besides the control's): "options" ([{"text": .., "image": sprite name}, ..]),
// "value", "captionText", "captionImage", "listObject" (references), "onValueChanged" (a call list
// taking the int).

#include <memory>
#include <string>
#include <vector>

#include "engine/interface/EventList.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/object/Handle.h"
#include "engine/reflect/List.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Selectable.h"

namespace engine
{

class Image;
class Text;

struct DropdownOption
{
    ENGINE_STRUCT(DropdownOption)

public:
    std::string text;
    std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable, public PointerClickHandler
{
    ENGINE_CLASS(Dropdown, Selectable)

public:
    EventList<int32_t> onValueChanged;

    int32_t value() const { return _value; }
    // Clamped to the options; a change raises onValueChanged.
    void SetValue(int32_t value);
    void SetValueWithoutNotify(int32_t value);
    std::vector<DropdownOption> options() const { return _options.Items(); }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    Text* captionText() const { return _captionText.Get(); }
    void SetCaptionText(Text* text);
    Image* captionImage() const { return _captionImage.Get(); }
    void SetCaptionImage(Image* image);
    GameObject* listObject() const { return _listObject.Get(); }
    void SetListObject(GameObject* list) { _listObject = list; }

    bool IsExpanded() const { return _expanded; }
    void Show();
    void Hide();
    // Chooses the entry at `index` from the open list.
    void Choose(int32_t index);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(int32_t value, bool notify);

    List<DropdownOption> _options = List<DropdownOption>::New();
    int32_t _value = 0;
    Handle<Text> _captionText;
    Handle<Image> _captionImage;
    Handle<GameObject> _listObject;
    bool _expanded = false;
};

} // namespace engine
