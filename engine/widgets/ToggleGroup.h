#pragma once
// Makes its toggles exclusive: switching one on switches the others off. Without `allowSwitchOff`
// the one that is on cannot be clicked off, and when the group's toggles start with more than one
// on, only the first stays on.
//
// Scene data field: "allowSwitchOff".

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine
{

class Toggle;

class ToggleGroup : public Component
{
    ENGINE_CLASS(ToggleGroup, Component)

public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

    // ---- toggles ----
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // `toggle` was switched on: the others go off.
    void NotifyToggleOn(Toggle* toggle);

private:
    bool _allowSwitchOff = false;
    std::vector<Handle<Toggle>> _toggles;
};

} // namespace engine
