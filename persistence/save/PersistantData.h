#pragma once
// A per-scene holder of two flags that nothing reads; the first one started is registered and a
// later one destroys its own object. It is not kept across scene loads.

#include "engine/object/Behaviour.h"

class PersistantData : public engine::Behaviour
{
    ENGINE_CLASS(PersistantData, engine::Behaviour)

public:
    static PersistantData* Instance();

    bool CanSwitch = false;
    bool Inventory = false;

    void Start() override;
};
