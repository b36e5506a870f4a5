#pragma once
// The saved flags of the fourth screen: the antagonist's entrance has been shown, the mug has been
// taken (a taken mug stays gone after a load).

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class InventoryOnFloorObject;

namespace Location1_
{

class SaveHelper1_4 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper1_4, engine::Behaviour)

public:
    void Start() override;
    void handleMug();

    bool CutscenePlayed = false;
    engine::Handle<InventoryOnFloorObject> Mug;

private:
    bool _mugTaken = false;
    uint64_t _mugToken = 0;
};

} // namespace Location1_
