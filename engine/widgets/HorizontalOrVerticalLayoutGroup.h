#pragma once
// Stacks the children along one axis with `spacing` between them (VerticalLayoutGroup top to
// bottom, HorizontalLayoutGroup left to right). With childControlWidth/Height the group sets the
// children's size on that axis (their preferred size, or on the cross axis the full inner size when
// forced to expand); otherwise they keep their size. childForceExpand spreads spare room along the
// stacking axis evenly between the children: grown ones when it controls their size, otherwise as
// a share of room each child is aligned in. Without spare room to spread, the alignment places the
// whole stack.
//
// Scene data fields (besides the group's): "spacing", "childControlWidth", "childControlHeight",
// "childForceExpandWidth", "childForceExpandHeight".

#include "engine/widgets/LayoutGroup.h"

namespace engine
{

class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
    ENGINE_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup)

public:
    float spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    bool childControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool on) { _controlWidth = on; }
    bool childControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool on) { _controlHeight = on; }
    bool childForceExpandWidth() const { return _expandWidth; }
    void SetChildForceExpandWidth(bool on) { _expandWidth = on; }
    bool childForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandHeight(bool on) { _expandHeight = on; }

    void SetLayout() override;

protected:
    // 0: children side by side along x; 1: stacked along y.
    virtual int StackAxis() const = 0;

private:
    float _spacing = 0.0f;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _expandWidth = true;
    bool _expandHeight = true;
};

} // namespace engine
