/*
 * Moves a content rectangle behind a view, comparing both in the viewport's local space. Dragging,
 * the wheel and the per-frame correction go through MoveContent, which drops locked axes and adds
 * what Offset says is needed to stay in bounds; SetNormalizedPosition skips that and calls Shift
 * directly. Shift alone writes the content's position and raises onValueChanged. Bounds are
 * measured anew on each call, so content that changes size is handled without notice.
 */
#include "engine/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/interface/RectTransform.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(ScrollRect, "Engine.ScrollRect")
{
    builder.Field("content", &ScrollRect::_content);
    builder.Field("viewport", &ScrollRect::_viewport);
    builder.Field("horizontal", &ScrollRect::_horizontal);
    builder.Field("vertical", &ScrollRect::_vertical);
    builder.Field("movementType", &ScrollRect::_movementType);
    builder.Field("scrollSensitivity", &ScrollRect::_scrollSensitivity);
    builder.Field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::viewport() const
{
    // Without a viewport of its own, the scroll rectangle's object serves as the view.
    if (RectTransform* v = _viewport.Get())
        return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const
{
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const
{
    RectTransform* c = _content.Get();
    RectTransform* v = viewport();
    if (!c || !v)
        return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Transform* vt = v->GetTransform();
    // Starting from inverted infinities lets the first corner set both limits.
    Vector2 lo{INFINITY, INFINITY};
    Vector2 hi{-INFINITY, -INFINITY};
    for (const Vector3& w : corners)
    {
        // Going through world space counts any scale or rotation between content and viewport; the
        // result is the upright box around the corners.
        Vector3 p = vt->InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect bounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    // Content smaller than the view behaves as if it filled the view, around its pivot.
    Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
    {
        float size = axis == 0 ? bounds.width : bounds.height;
        float viewSize = axis == 0 ? view.width : view.height;
        float excess = viewSize - size;
        if (excess <= 0.0f)
            continue;
        // Content 60 high in a view of 100 has an excess of 40: a pivot of 1 extends the box down
        // by 40 and keeps its top edge, so short content rests at the top.
        float pivot = axis == 0 ? c->pivot.x : c->pivot.y;
        if (axis == 0)
        {
            bounds.x -= excess * pivot;
            bounds.width = viewSize;
        }
        else
        {
            bounds.y -= excess * pivot;
            bounds.height = viewSize;
        }
    }
    return bounds;
}

Vector2 ScrollRect::Offset(Vector2 delta) const
{
    Vector2 offset{};
    // A zero correction here is what leaves unrestricted content free even when MoveContent is
    // asked to keep it in bounds.
    if (_movementType == ScrollMovementType::Unrestricted)
        return offset;
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    auto axisOffset = [](float min, float max, float viewMin, float viewMax) {
        float minOffset = viewMin - min;
        float maxOffset = viewMax - max;
        // A negative value means the content's low edge has come inside the view: content 20..220
        // over view 0..100 gives -20. Content -150..50 leaves a gap at the high end and gives 50.
        // The tolerance stops rounding noise from causing corrections.
        if (minOffset < -0.001f)
            return minOffset;
        if (maxOffset > 0.001f)
            return maxOffset;
        return 0.0f;
    };
    if (_horizontal)
        offset.x = axisOffset(content.xMin() + delta.x, content.xMax() + delta.x, view.xMin(), view.xMax());
    if (_vertical)
        offset.y = axisOffset(content.yMin() + delta.y, content.yMax() + delta.y, view.yMin(), view.yMax());
    return offset;
}

void ScrollRect::MoveContent(Vector2 delta, bool keepInBounds)
{
    RectTransform* c = _content.Get();
    if (!c)
        return;
    if (!_horizontal)
        delta.x = 0.0f;
    if (!_vertical)
        delta.y = 0.0f;
    // The correction is worked out for the position after the move, so an overshooting move ends
    // exactly at the edge.
    if (keepInBounds)
        delta = delta + Offset(delta);
    Shift(delta);
}

void ScrollRect::Shift(Vector2 delta)
{
    RectTransform* c = _content.Get();
    // Returning before the event matters because LateUpdate comes here every frame; resting
    // content raises nothing.
    if (!c || (std::abs(delta.x) < 1e-6f && std::abs(delta.y) < 1e-6f))
        return;
    Transform* t = c->GetTransform();
    Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const
{
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    auto axis = [](float contentMin, float contentSize, float viewMin, float viewSize) {
        // Content that fits has no scroll range to divide by, so the answer is just 0 or 1.
        if (contentSize <= viewSize + 0.001f)
            return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
        // 0 shows the left or bottom end and 1 the right or top: content from -50 to 250 over view
        // 0..100 gives 50 / 200 = 0.25.
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {axis(content.xMin(), content.width, view.xMin(), view.width),
            axis(content.yMin(), content.height, view.yMin(), view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    Rect content = ContentBounds();
    Rect view = ViewBounds();
    // Inverts normalizedPosition: 0.25 with content 300 and view 100 puts the content's low edge
    // 50 before the view's. The position is not clamped and locked axes move too.
    Shift({view.xMin() - position.x * (content.width - view.width) - content.xMin(),
           view.yMin() - position.y * (content.height - view.height) - content.yMin()});
}

void ScrollRect::LateUpdate()
{
    // A zero move leaves just the correction, which brings content back after it or the view
    // changed size. During a drag OnDrag does the bounding.
    if (!_dragging && _movementType != ScrollMovementType::Unrestricted)
        MoveContent({}, true);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    RectTransform* v = viewport();
    if (e.button != 0 || !IsActiveAndEnabled() || !v || !_content)
        return;
    // If the cursor can't be mapped into the viewport the drag doesn't start, and OnDrag then
    // ignores the movement.
    if (!v->ScreenPointToLocalPoint(e.position, e.pressEventCamera(), _dragStartCursor))
        return;
    _dragStartContent = _content->GetTransform()->localPosition().XY();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    RectTransform* v = viewport();
    if (!_dragging || e.button != 0 || !v || !_content)
        return;
    Vector2 cursor;
    if (!v->ScreenPointToLocalPoint(e.position, e.pressEventCamera(), cursor))
        return;
    // Measured from the start of the drag, not the last event, so errors don't add up and content
    // stopped at an edge stays there until the cursor returns to the matching point.
    Vector2 target = _dragStartContent + (cursor - _dragStartCursor);
    MoveContent(target - _content->GetTransform()->localPosition().XY(), true);
}

void ScrollRect::OnEndDrag(PointerEventData& e)
{
    if (e.button == 0)
        _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e)
{
    if (!IsActiveAndEnabled())
        return;
    Vector2 delta = e.scrollDelta;
    // The wheel turned up shows what is above: the content moves down.
    delta.y = -delta.y;
    if (_vertical && !_horizontal)
    {
        // With one scrollable axis the stronger wheel direction drives it, so a sideways wheel
        // also scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    else if (_horizontal && !_vertical)
    {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    MoveContent(delta * _scrollSensitivity, _movementType != ScrollMovementType::Unrestricted);
}

} // namespace engine
