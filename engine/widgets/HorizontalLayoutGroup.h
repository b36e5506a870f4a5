#pragma once
// Lines its children up left to right (see HorizontalOrVerticalLayoutGroup.h).

#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"

namespace engine
{

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
    ENGINE_CLASS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

protected:
    int StackAxis() const override { return 0; }
};

} // namespace engine
