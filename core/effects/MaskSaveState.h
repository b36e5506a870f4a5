#pragma once
// What the mask needs of the location that keeps its parts: the chosen eyes and face parts and
// whether the girl wears the mask. A location's saved holder implements it; the core never names
// the location's class.

class MaskSaveState
{
public:
    virtual ~MaskSaveState() = default;
    virtual int MaskEyesIndex() const = 0;
    virtual int MaskFaceIndex() const = 0;
    virtual bool MaskWorn() const = 0;
    virtual void SetMaskWorn(bool on) = 0;
};
