#pragma once
// The language setting: shows the current language on the language dropdown whenever its panel is
// shown, and switches the whole game to the entry the player chooses (the localisation package
// remembers the choice between runs).

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class CustomDropdown;

class LanguageDropdownListener : public engine::Behaviour
{
    ENGINE_CLASS(LanguageDropdownListener, engine::Behaviour)

public:
    engine::Handle<CustomDropdown> Dropdown;

    void OnEnable() override;
    // Bound to the dropdown's OnValueChanged: applies the chosen entry's language, even when it is
    // the current one.
    void OnValueChange();

private:
    engine::Routine ShowCurrent();
};
