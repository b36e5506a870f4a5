/*
 * Keeps a line's points in a list that scene data can also fill, and guards access by index. A bad
 * index is logged and leaves the points as they are. Points are changed singly after
 * SetPositionCount has made room, or replaced together by SetPositions.
 */
#include "engine/render/LineRenderer.h"

#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(LineRenderer, "Engine.LineRenderer")
{
    builder.Field("positions", &LineRenderer::_positions);
    builder.Field("startColor", &LineRenderer::_startColor);
    builder.Field("endColor", &LineRenderer::_endColor);
    builder.Field("startWidth", &LineRenderer::_startWidth);
    builder.Field("endWidth", &LineRenderer::_endWidth);
    builder.Field("useWorldSpace", &LineRenderer::_useWorldSpace);
    builder.Field("loop", &LineRenderer::_loop);
}

void LineRenderer::SetPositionCount(int count)
{
    // The list can be null, and resizing needs one to work on.
    if (_positions.IsNull())
        _positions = List<Vector3>::New();
    // A negative count empties the line.
    _positions.Items().resize(static_cast<size_t>(count < 0 ? 0 : count));
}

Vector3 LineRenderer::GetPosition(int index) const
{
    // With 3 points the valid indices are 0 to 2; anything else returns a zero vector.
    if (index < 0 || index >= positionCount())
    {
        Log::Error(Str("line renderer on '", Name(), "': no point ", index, " (it has ", positionCount(), ")"));
        return {};
    }
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index < 0 || index >= positionCount())
    {
        Log::Error(Str("line renderer on '", Name(), "': no point ", index, " (it has ", positionCount(), ")"));
        return;
    }
    _positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions)
{
    // Puts a new list in place, so the count follows `positions` and no earlier SetPositionCount
    // is needed.
    _positions = List<Vector3>::FromVector(positions);
}

} // namespace engine
