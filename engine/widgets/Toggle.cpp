/*
 * Keeps one on/off value and passes the changes to it through Set, which applies the group's
 * rules, updates the mark and then raises the event. Enabling is the exception: it writes the
 * value directly, so no event is raised. A toggle joins its group's list only while active and
 * enabled, through OnEnable or SetGroup, and leaves it in OnDisable.
 */
#include "engine/widgets/Toggle.h"

#include <algorithm>

#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/ToggleGroup.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Toggle, "Engine.Toggle")
{
    builder.Field("isOn", &Toggle::_isOn);
    builder.Field("graphic", &Toggle::_graphic);
    builder.Field("group", &Toggle::_group);
    builder.Field("onValueChanged", &Toggle::onValueChanged);
    builder.Method("SetIsOn", &Toggle::SetIsOn);
}

Graphic* Toggle::graphic() const { return _graphic.Get(); }

void Toggle::SetGraphic(Graphic* graphic)
{
    _graphic = graphic;
    ShowMark();
}

ToggleGroup* Toggle::group() const { return _group.Get(); }

void Toggle::SetGroup(ToggleGroup* group)
{
    // Leaving the old group comes first, so that the toggle is never listed in two groups. A
    // disabled toggle only stores the new group; OnEnable registers it later.
    if (ToggleGroup* old = _group.Get())
        old->UnregisterToggle(this);
    _group = group;
    if (group && IsActiveAndEnabled())
    {
        group->RegisterToggle(this);
        if (_isOn)
            group->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify)
{
    ToggleGroup* g = _group.Get();
    // The last toggle on in a group that must keep one on stays on.
    if (!on && _isOn && g && IsActiveAndEnabled() && !g->allowSwitchOff())
    {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles())
            othersOn = othersOn || t != this;
        if (!othersOn)
            return;
    }
    if (on == _isOn)
        return;
    // The value must change before the group is told: each toggle being switched off looks for
    // another one that is on, and would refuse if it did not find this one.
    _isOn = on;
    // The others go off through SetIsOn, so their events fire before this toggle's own, and fire
    // even when this one was set without notify.
    if (on && g && IsActiveAndEnabled())
        g->NotifyToggleOn(this);
    ShowMark();
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::ShowMark()
{
    if (Graphic* mark = _graphic.Get())
        mark->SetTintAlpha(_isOn ? 1.0f : 0.0f);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get())
    {
        g->RegisterToggle(this);
        // With A and B both on, A enables first and stays; B then finds A at the front of the list
        // and goes off silently.
        if (_isOn && g->AnyTogglesOn() && g->ActiveToggles().front() != this)
            _isOn = false;
    }
    ShowMark();
}

void Toggle::OnDisable()
{
    if (ToggleGroup* g = _group.Get())
        g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& e)
{
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!_isOn);
}

} // namespace engine
