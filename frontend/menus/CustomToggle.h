#pragma once
// An on/off switch with one look per state. A click flips it and raises ToggledEvent, always with
// true: listeners read Active for the new state.

#include "engine/interface/EventHandlers.h"
#include "engine/interface/EventList.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class CustomToggle : public engine::Behaviour, public engine::PointerClickHandler
{
    ENGINE_CLASS(CustomToggle, engine::Behaviour)

public:
    engine::EventList<bool> ToggledEvent;
    engine::Handle<engine::GameObject> ActiveTrue;
    engine::Handle<engine::GameObject> ActiveFalse;

    bool Active() const { return _active; }
    // Shows the look of the new state.
    void SetActive(bool value);

    void Start() override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    void ShowLook() const;

    bool _active = false;
};
