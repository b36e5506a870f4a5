/*
 * Holds the toggles in registration order and enforces exclusivity by calling back into each
 * toggle's SetIsOn. The on/off state lives in the toggles; the group keeps only handles and asks
 * them each time.
 */
#include "engine/widgets/ToggleGroup.h"

#include <algorithm>

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Toggle.h"

namespace engine
{

ENGINE_DEFINE_CLASS(ToggleGroup, "Engine.ToggleGroup") { builder.Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff); }

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Handle<Toggle>& h) { return h.Get() == toggle; }))
        _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    // Handles whose toggle is gone are dropped in the same pass.
    std::erase_if(_toggles, [&](const Handle<Toggle>& h) { return !h || h.Get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    // The result is a separate list, so callers can switch toggles while walking it even if an
    // event handler changes the registrations.
    std::vector<Toggle*> out;
    for (const auto& h : _toggles)
        if (Toggle* t = h.Get(); t && t->isOn())
            out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle)
{
    for (Toggle* t : ActiveToggles())
        if (t != toggle)
            t->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff()
{
    // Switching off is allowed for the duration of the loop, since otherwise the last toggle still
    // on would refuse to go off. The group's own setting is put back afterwards.
    bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    for (Toggle* t : ActiveToggles())
        t->SetIsOn(false);
    _allowSwitchOff = allow;
}

} // namespace engine
