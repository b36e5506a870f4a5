#pragma once
// Keeps which of three loose items of Location 1 have been taken; a taken item stays gone after a
// load.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class InventoryOnFloorObject;

namespace location1
{

class SaveHelper1_2 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper1_2, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<InventoryOnFloorObject> Pipe;
    engine::Handle<InventoryOnFloorObject> Tube;
    engine::Handle<InventoryOnFloorObject> Bolt;
    bool TubeTaken = false;
    bool PipeTaken = false;
    bool BoltTaken = false;
};

} // namespace location1
