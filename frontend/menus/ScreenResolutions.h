#pragma once
// The resolution setting: a dropdown of the resolutions the scene offers (`resolutions`, designer
// data; the platform gives no list of its own) and a windowed-mode switch. Each time its object is
// enabled the dropdown is filled again from the list and shows the screen's current resolution, and
// the switch shows whether the screen is windowed. Choosing a resolution applies it at once in the
// main menu; in a location the pause menu asks first, and a refusal shows the previous resolution
// again. With an empty list nothing is offered and the screen never changes.

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/List.h"
#include "frontend/menus/ScreenResolution.h"

#include <vector>

class CustomDropdown;
class CustomToggle;

class ScreenResolutions : public engine::Behaviour
{
    ENGINE_CLASS(ScreenResolutions, engine::Behaviour)

public:
    engine::Handle<CustomDropdown> Dropdown;
    // On: windowed.
    engine::Handle<CustomToggle> WindowedModeToggle;
    engine::List<ScreenResolution> resolutions;
    // The index of the resolution last applied or matched.
    int curres = 0;
    engine::Handle<engine::GameObject> SettingsPage;

    void OnEnable() override;
    // Bound to the dropdown's OnValueChanged.
    void OnDropdownValueChange();
    // Applies the resolution whose text the dropdown shows (the last one listed with that text).
    void SetValue();
    // The pause menu's answer to the resolution question.
    void Confirmed(bool ok);

private:
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(resolutions.Count()); }
    void Fill();

    std::vector<engine::Event<bool>::Token> _questions;
};
