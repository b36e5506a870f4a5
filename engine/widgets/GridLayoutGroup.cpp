/*
 * Settles the column and row counts first, then the size of the block they occupy, and finally
 * walks the children once to give each a cell. Positions are measured from the padded top-left
 * corner with y down, the form Place of the base class takes. Nothing is cached, so a changed
 * field or child shows at the next layout.
 */
#include "engine/widgets/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/interface/RectTransform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(GridLayoutGroup, "Engine.GridLayoutGroup")
{
    builder.Field("cellSize", &GridLayoutGroup::_cellSize);
    builder.Field("spacing", &GridLayoutGroup::_spacing);
    builder.Field("startCorner", &GridLayoutGroup::_startCorner);
    builder.Field("startAxis", &GridLayoutGroup::_startAxis);
    builder.Field("constraint", &GridLayoutGroup::_constraint);
    builder.Field("constraintCount", &GridLayoutGroup::_constraintCount);
}

void GridLayoutGroup::SetLayout()
{
    std::vector<RectTransform*> children = LaidOutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0)
        return;
    Vector2 inner = InnerSize();
    auto fitting = [](float room, float cell, float gap) {
        // A line of n cells has n - 1 gaps, so one gap is added to the room before dividing: room
        // 320, cell 100, gap 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
        // that fits exactly, and a pitch of zero or less yields 1 instead of a bad division.
        return cell + gap <= 0.0f ? 1 : std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    int columns = 1;
    int rows = 1;
    // Scene data binds to the field itself, past the setter's clamp, and a count of 0 would divide
    // by zero below.
    int count = std::max(1, static_cast<int>(_constraintCount));
    switch (_constraint)
    {
    case GridConstraint::FixedColumnCount:
        columns = count;
        // Rounds up: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
        break;
    case GridConstraint::FixedRowCount:
        rows = count;
        columns = (n + rows - 1) / rows;
        break;
    case GridConstraint::Flexible:
        columns = fitting(inner.x, _cellSize.x, _spacing.x);
        rows = fitting(inner.y, _cellSize.y, _spacing.y);
        break;
    }
    // The axis filled first holds as many cells as it has room for; the other takes the rest.
    int perLine = _startAxis == GridAxis::Horizontal ? columns : rows;
    int usedColumns = _startAxis == GridAxis::Horizontal ? std::min(columns, n) : (n + perLine - 1) / perLine;
    int usedRows = _startAxis == GridAxis::Horizontal ? (n + perLine - 1) / perLine : std::min(rows, n);

    Vector2 needed{usedColumns * _cellSize.x + (usedColumns - 1) * _spacing.x,
                   usedRows * _cellSize.y + (usedRows - 1) * _spacing.y};
    // A grid larger than the room makes the difference negative, so centred alignment overflows
    // evenly on both sides.
    Vector2 start{(inner.x - needed.x) * AlignmentOnAxis(0), (inner.y - needed.y) * AlignmentOnAxis(1)};
    bool fromRight = _startCorner == GridCorner::UpperRight || _startCorner == GridCorner::LowerRight;
    bool fromBottom = _startCorner == GridCorner::LowerLeft || _startCorner == GridCorner::LowerRight;

    for (int i = 0; i < n; ++i)
    {
        int x = _startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
        int y = _startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the used cells: of 3 columns, 0 becomes 2.
        if (fromRight)
            x = usedColumns - 1 - x;
        if (fromBottom)
            y = usedRows - 1 - y;
        Vector2 at{start.x + x * (_cellSize.x + _spacing.x), start.y + y * (_cellSize.y + _spacing.y)};
        Place(*children[static_cast<size_t>(i)], at, _cellSize);
    }
}

} // namespace engine
