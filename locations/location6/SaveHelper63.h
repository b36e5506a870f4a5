#pragma once
// Location 6's saved holder of the mask's state: the eyes and face parts the workbench put in, and
// whether the girl wears the mask.

#include "core/effects/MaskSaveState.h"
#include "engine/object/Behaviour.h"

class SaveHelper63 : public engine::Behaviour, public MaskSaveState
{
    ENGINE_CLASS(SaveHelper63, engine::Behaviour)

public:
    // -1 none, else 0, 1 or 2.
    int EyesIndex = -1;
    int FaceIndex = -1;
    bool MaskOn = false;

    int MaskEyesIndex() const override { return EyesIndex; }
    int MaskFaceIndex() const override { return FaceIndex; }
    bool MaskWorn() const override { return MaskOn; }
    void SetMaskWorn(bool on) override { MaskOn = on; }
};
