#pragma once
// A face part of the workbench panel; the dragon face is hidden (and cannot be grabbed) until the
// dragon face item has been brought.

#include "engine/object/HandleType.h"
#include "locations/location6/MaskPart.h"

namespace engine
{
class Image;
}

namespace location6::MaskWorkbenchUI
{

class MaskPartFace : public MaskPart
{
    ENGINE_CLASS(MaskPartFace, MaskPart)

public:
    void Start() override;
    void Drop() override;
    void CheckoutState(bool state);

    engine::Handle<engine::Image> Image;
};

} // namespace location6::MaskWorkbenchUI
