#pragma once
// The laboratory in the scene: a test tube brought to it is set on the lab and its panel opens.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class InventoryOnFloorObject;
class SoundHelperObject;

namespace Location1_
{

class ChemicalLabGame;

class ChemicalLab : public InteractableObject
{
    ENGINE_CLASS(ChemicalLab, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;
    void tubeTakeHandle();

    engine::Handle<ChemicalLabGame> Minigame;
    engine::Handle<InventoryOnFloorObject> TestTubeFloor;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    static InventoryObjectRef FirstTube();
    engine::Routine EnableTube(bool cube);
};

} // namespace Location1_
