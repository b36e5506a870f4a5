#pragma once
// Holds what of the gun's parts has been freed, so that the freed objects show again after a load:
// the radio item, the cable, the plate and the amplifier.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class InventoryOnFloorObject;

namespace location1pp
{

class SaveHelper : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper, engine::Behaviour)

public:
    void Start() override;
    void ActivateRadio();
    void ActivateAmpl();
    void ActivateSnake();
    void ActivatePlate();
    bool RadioTaken() const { return _radioTaken; }

    bool RadioActive = false;
    bool SnakeActive = false;
    bool PlateActive = false;
    bool AmplActive = false;
    engine::Handle<engine::GameObject> Radio;
    engine::Handle<engine::GameObject> Snake;
    engine::Handle<engine::GameObject> Plate;
    engine::Handle<engine::GameObject> Ampl;
    engine::Handle<InventoryOnFloorObject> RadioObj;

private:
    bool _radioTaken = false;
};

} // namespace location1pp
