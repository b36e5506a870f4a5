/*
 * Supplies the steps the concrete groups share: picking the children, measuring the padded room,
 * turning the alignment into a factor and writing the result to a child. A derived SetLayout works
 * in coordinates that start inside the padding, and Place adds the left and top padding itself, so
 * adding it earlier would count it twice.
 */
#include "engine/widgets/LayoutGroup.h"

#include <algorithm>

#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/LayoutElement.h"

namespace engine
{

ENGINE_DEFINE_CLASS(RectOffset, "Engine.RectOffset")
{
    builder.Field("left", &RectOffset::left);
    builder.Field("right", &RectOffset::right);
    builder.Field("top", &RectOffset::top);
    builder.Field("bottom", &RectOffset::bottom);
}

ENGINE_DEFINE_CLASS(LayoutGroup, "Engine.LayoutGroup")
{
    builder.Field("padding", &LayoutGroup::_padding);
    builder.Field("childAlignment", &LayoutGroup::_childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const
{
    std::vector<RectTransform*> out;
    for (Transform* t : GetTransform()->Children())
    {
        GameObject* o = t->GetGameObject();
        // A child waiting to be destroyed is still listed, and would otherwise hold an empty
        // place.
        if (!o->ActiveSelf() || o->IsDestroyPending())
            continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt)
            continue;
        // A disabled LayoutElement counts as absent, so its ignore flag has no effect.
        if (auto* e = o->GetComponent<LayoutElement>(); e && e->IsEnabled() && e->ignoreLayout())
            continue;
        out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::InnerSize() const
{
    auto* rt = GetComponent<RectTransform>();
    Vector2 size = rt ? rt->rect().size() : Vector2{};
    // Can go negative when the padding exceeds the rectangle.
    return {size.x - static_cast<float>(_padding.left + _padding.right),
            size.y - static_cast<float>(_padding.top + _padding.bottom)};
}

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    int a = static_cast<int>(_childAlignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving 5 % 3 = 2
    // (factor 1) on x and 5 / 3 = 1 (factor 0.5) on y.
    int step = axis == 0 ? a % 3 : a / 3;
    return static_cast<float>(step) * 0.5f;
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) const
{
    // Coinciding anchors make sizeDelta the child's whole size.
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    float x = static_cast<float>(_padding.left) + topLeft.x;
    float y = static_cast<float>(_padding.top) + topLeft.y;
    // The anchored position locates the pivot with y up, hence the minus and 1 - pivot.y: without
    // padding, a 100 x 40 child at (10, 20) with a centred pivot goes to (60, -40).
    child.SetAnchoredPosition({x + size.x * child.pivot.x, -(y + size.y * (1.0f - child.pivot.y))});
}

Vector2 LayoutGroup::ChildSize(RectTransform& child, bool preferredWidth, bool preferredHeight)
{
    Vector2 size = child.rect().size();
    if (auto* e = child.GetComponent<LayoutElement>(); e && e->IsEnabled())
    {
        if (preferredWidth && e->preferredWidth() >= 0.0f)
            size.x = e->preferredWidth();
        if (preferredHeight && e->preferredHeight() >= 0.0f)
            size.y = e->preferredHeight();
    }
    return size;
}

} // namespace engine
