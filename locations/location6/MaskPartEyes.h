#pragma once
// An eyes part of the workbench panel.

#include "locations/location6/MaskPart.h"

namespace location6::MaskWorkbenchUI
{

class MaskPartEyes : public MaskPart
{
    ENGINE_CLASS(MaskPartEyes, MaskPart)

public:
    void Start() override;
    void Drop() override;
};

} // namespace location6::MaskWorkbenchUI
