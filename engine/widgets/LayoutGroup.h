#pragma once
// Base of the layout groups: they place their object's active children (those with a rect
// transform and without an ignoring LayoutElement), in sibling order, inside the group's rectangle
// less its padding, every frame after Update and whenever SetLayout() is called. A placed child is
// anchored at the group's top-left corner, so its anchored position and size say where it went.
//
// Scene data fields: "padding" ({"left": .., "right": .., "top": .., "bottom": ..}), "childAlignment".

#include <vector>

#include "engine/math/Rect.h"
#include "engine/object/Component.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{

class RectTransform;

enum class TextAnchor : int32_t
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
ENGINE_ENUM(TextAnchor, "Engine.TextAnchor", UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
            MiddleRight, LowerLeft, LowerCenter, LowerRight)

struct RectOffset
{
    ENGINE_STRUCT(RectOffset)

public:
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component
{
    ENGINE_CLASS(LayoutGroup, Component)

public:
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& padding) { _padding = padding; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }

    // Places the children now.
    virtual void SetLayout() = 0;
    // The children it places, in order.
    std::vector<RectTransform*> LaidOutChildren() const;

    void LateUpdate() override { SetLayout(); }
    void OnEnable() override { SetLayout(); }

protected:
    // The group's rectangle less the padding, measured from its top-left corner (x right, y down).
    Vector2 InnerSize() const;
    // 0, 0.5 or 1: where along an axis (0 = x, 1 = y, from the top) the alignment puts things.
    float AlignmentOnAxis(int axis) const;
    // Puts a child at (x, y) from the group's top-left corner (y down) with `size`.
    void Place(RectTransform& child, Vector2 topLeft, Vector2 size) const;
    // The child's size: its preferred size where asked and given, otherwise its current size.
    static Vector2 ChildSize(RectTransform& child, bool preferredWidth, bool preferredHeight);

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

} // namespace engine
