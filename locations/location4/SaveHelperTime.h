#pragma once
// Carries a change made in one period into another: its flags take effect whenever its object
// starts or is enabled, so a holder in an inactive period's window applies them when that window
// is switched on. Nothing is ever undone.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location4
{

class SaveHelperTime : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelperTime, engine::Behaviour)

public:
    void Start() override { Apply(); }
    void OnEnable() override { Apply(); }

    engine::Handle<engine::GameObject> ToActivate;
    engine::Handle<engine::GameObject> ToDeactivate;
    engine::Handle<engine::GameObject> ToActivate2;
    bool Active = false;
    bool Active2 = false;

private:
    void Apply();
};

} // namespace location4
