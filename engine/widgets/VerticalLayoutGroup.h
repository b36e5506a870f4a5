#pragma once
// Stacks its children top to bottom (see HorizontalOrVerticalLayoutGroup.h).

#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"

namespace engine
{

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
    ENGINE_CLASS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

protected:
    int StackAxis() const override { return 1; }
};

} // namespace engine
