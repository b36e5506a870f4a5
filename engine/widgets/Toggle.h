#pragma once
// An on/off control: a click flips `isOn` (unless it is the on toggle of a group that may not be
// all off) and raises onValueChanged with the new value. The check-mark graphic shows exactly while
// it is on (its tint alpha is 1 or 0). Toggles of one ToggleGroup exclude each other.
//
// Scene data fields (besides the control's): "isOn", "graphic" (reference), "group" (reference),
// "onValueChanged" (a call list taking the bool).

#include "engine/interface/EventList.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/object/Handle.h"
#include "engine/widgets/Selectable.h"

namespace engine
{

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler
{
    ENGINE_CLASS(Toggle, Selectable)

public:
    EventList<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Sets the value; a change raises onValueChanged (and switches the group's others off).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const;
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    void Set(bool on, bool notify);
    void ShowMark();

    bool _isOn = true;
    Handle<Graphic> _graphic;
    Handle<ToggleGroup> _group;
};

} // namespace engine
