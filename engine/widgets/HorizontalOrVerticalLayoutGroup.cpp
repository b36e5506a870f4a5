/*
 * Stacks the children in two passes: the first fixes each child's size and sums the stack's
 * length, the second moves a pen along the axis and places them. The sum must be complete before
 * the first placement, because growth, gaps and start all derive from it. Subclasses supply just
 * the axis, and indexing by axis lets one routine serve both directions.
 */
#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/interface/RectTransform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(HorizontalOrVerticalLayoutGroup, "Engine.HorizontalOrVerticalLayoutGroup")
{
    builder.Field("spacing", &HorizontalOrVerticalLayoutGroup::_spacing);
    builder.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::_controlWidth);
    builder.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::_controlHeight);
    builder.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_expandWidth);
    builder.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_expandHeight);
}

namespace
{
// Returns a reference, so it serves for writing a component as well as reading it.
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

void HorizontalOrVerticalLayoutGroup::SetLayout()
{
    std::vector<RectTransform*> children = LaidOutChildren();
    if (children.empty())
        return;
    const int main = StackAxis();
    const int cross = 1 - main;
    const bool control[2] = {_controlWidth, _controlHeight};
    const bool expand[2] = {_expandWidth, _expandHeight};
    Vector2 inner = InnerSize();

    std::vector<Vector2> sizes;
    // The early return on an empty list keeps size() - 1 from wrapping around.
    float total = _spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children)
    {
        Vector2 s = ChildSize(*c, _controlWidth, _controlHeight);
        if (control[cross] && expand[cross])
            On(s, cross) = On(inner, cross);
        sizes.push_back(s);
        total += On(s, main);
    }

    float spare = std::max(0.0f, On(inner, main) - total);
    float grow = 0.0f; // added to each child's size
    float gap = 0.0f;  // added around each child
    float start = 0.0f;
    if (expand[main] && spare > 0.0f)
    {
        // With 300 inside, two children of 100 and spacing 20, spare is 80 and each share 40:
        // controlled children grow to 140, others keep 100 and get 40 of room. Start stays 0
        // because the spare is used up.
        float share = spare / static_cast<float>(children.size());
        (control[main] ? grow : gap) = share;
    }
    else
        start = (On(inner, main) - total) * AlignmentOnAxis(main);

    float pen = start;
    for (size_t i = 0; i < children.size(); ++i)
    {
        Vector2 size = sizes[i];
        On(size, main) += grow;
        Vector2 at{};
        // A centred child with a gap of 40 sits 20 into its slot, while the pen still advances by
        // the full 40.
        On(at, main) = pen + gap * AlignmentOnAxis(main);
        On(at, cross) = (On(inner, cross) - On(size, cross)) * AlignmentOnAxis(cross);
        Place(*children[i], at, size);
        pen += On(size, main) + gap + _spacing;
    }
}

} // namespace engine
