#pragma once
// The spiky contact of the light machine: the flower put on it lets the pump charge fully, and a
// full charge with the flower in place completes the machine.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class Collider2D;
}

namespace location2
{

class LightMachine;

class Spike : public InteractableObject
{
    ENGINE_CLASS(Spike, InteractableObject)

public:
    void OnDropReached(InventoryObjectRef obj) override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void Start() override;
    void Update() override;

    bool FlowerOn() const { return _firstOnPiki; }

    bool PumpActivated = false;
    std::string Key;
    engine::Handle<engine::GameObject> Picture;
    engine::Handle<engine::GameObject> Sparks;
    engine::Handle<engine::GameObject> Electricity;
    engine::Handle<engine::GameObject> Flower;
    engine::Handle<location2::LightMachine> LightMachine;
    engine::Handle<VerticeMovementMap> MapToCheck;
    engine::Handle<engine::Collider2D> ColliderToEnable;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool ElectricityActive = false;

private:
    engine::Routine ShowFlower(double delay);
    void FlowerLoops();

    bool _firstOnPiki = false;
    bool _lightFixed = false;
};

} // namespace location2
