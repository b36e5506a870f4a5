#pragma once
// Lays the children out in a grid of equal cells (`cellSize`, with `spacing` between cells), filling
// rows first (startAxis Horizontal) or columns first, from `startCorner`. The number of columns is
// as many as fit the inner width (Flexible), or fixed by `constraintCount` (FixedColumnCount), or
// follows from a fixed number of rows (FixedRowCount). The alignment places the whole grid.
//
// Scene data fields (besides the group's): "cellSize", "spacing", "startCorner", "startAxis",
// "constraint", "constraintCount".

#include "engine/math/Vector2.h"
#include "engine/widgets/LayoutGroup.h"

namespace engine
{

enum class GridCorner : int32_t
{
    UpperLeft,
    UpperRight,
    LowerLeft,
    LowerRight,
};
ENGINE_ENUM(GridCorner, "Engine.GridCorner", UpperLeft, UpperRight, LowerLeft, LowerRight)

enum class GridAxis : int32_t
{
    Horizontal,
    Vertical,
};
ENGINE_ENUM(GridAxis, "Engine.GridAxis", Horizontal, Vertical)

enum class GridConstraint : int32_t
{
    Flexible,
    FixedColumnCount,
    FixedRowCount,
};
ENGINE_ENUM(GridConstraint, "Engine.GridConstraint", Flexible, FixedColumnCount, FixedRowCount)

class GridLayoutGroup : public LayoutGroup
{
    ENGINE_CLASS(GridLayoutGroup, LayoutGroup)

public:
    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { _cellSize = size; }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    GridCorner startCorner() const { return _startCorner; }
    void SetStartCorner(GridCorner c) { _startCorner = c; }
    GridAxis startAxis() const { return _startAxis; }
    void SetStartAxis(GridAxis a) { _startAxis = a; }
    GridConstraint constraint() const { return _constraint; }
    void SetConstraint(GridConstraint c) { _constraint = c; }
    int32_t constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int32_t n) { _constraintCount = n < 1 ? 1 : n; }

    void SetLayout() override;

private:
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    GridCorner _startCorner = GridCorner::UpperLeft;
    GridAxis _startAxis = GridAxis::Horizontal;
    GridConstraint _constraint = GridConstraint::Flexible;
    int32_t _constraintCount = 2;
};

} // namespace engine
