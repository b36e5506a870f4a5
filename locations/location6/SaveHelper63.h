#pragma once
// Location 6's saved holder of the mask's state (the eyes and face parts the workbench put in,
// whether the girl wears the mask) and of the two pickups that are not otherwise saved: the dirty
// mask and a carrot lying in the glade.

#include "core/effects/MaskSaveState.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class InventoryOnFloorObject;

class SaveHelper63 : public engine::Behaviour, public MaskSaveState
{
    ENGINE_CLASS(SaveHelper63, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<InventoryOnFloorObject> Mask;
    engine::Handle<InventoryOnFloorObject> Carrot;
    // -1 none, else 0, 1 or 2.
    int EyesIndex = -1;
    int FaceIndex = -1;
    bool MaskOn = false;

    int MaskEyesIndex() const override { return EyesIndex; }
    int MaskFaceIndex() const override { return FaceIndex; }
    bool MaskWorn() const override { return MaskOn; }
    void SetMaskWorn(bool on) override { MaskOn = on; }

private:
    // A taken pickup stays gone; one still lying marks itself taken when it joins the inventory.
    void Watch(const engine::Handle<InventoryOnFloorObject>& item, bool SaveHelper63::*taken, const char* name);

    bool _carrotTaken = false;
    bool _maskTaken = false;
};
