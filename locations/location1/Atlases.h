#pragma once
// A prop on the first screen that makes the idle girl think.

#include "core/interaction/InteractableObject.h"

namespace location1
{

class Atlases : public InteractableObject
{
    ENGINE_CLASS(Atlases, InteractableObject)

public:
    void OnUse() override;
    void OnMouseClick() override;
};

} // namespace location1
