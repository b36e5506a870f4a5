#pragma once
// A view that shows part of a larger content rectangle and moves it by dragging and by the mouse
// wheel, along the enabled axes. The content is a child of the viewport (the viewport is the scroll
// view's own rectangle unless set). Clamped (and Elastic, which springs back at once) keeps the
// content covering the view; Unrestricted lets it go anywhere. The normalized position is 0..1 on
// each axis: (0, 0) shows the content's bottom-left, (1, 1) its top-right. Every move raises
// onValueChanged with the normalized position.
//
// Scene data fields: "content", "viewport" (references), "horizontal", "vertical", "movementType",
// "scrollSensitivity", "onValueChanged" (a call list taking the position).

#include "engine/interface/EventHandlers.h"
#include "engine/interface/EventList.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{

class RectTransform;

enum class ScrollMovementType : int32_t
{
    Unrestricted,
    Elastic,
    Clamped,
};
ENGINE_ENUM(ScrollMovementType, "Engine.ScrollMovementType", Unrestricted, Elastic, Clamped)

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler
{
    ENGINE_CLASS(ScrollRect, Component)

public:
    EventList<Vector2> onValueChanged;

    RectTransform* content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    ScrollMovementType movementType() const { return _movementType; }
    void SetMovementType(ScrollMovementType t) { _movementType = t; }
    float scrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float s) { _scrollSensitivity = s; }
    bool isDragging() const { return _dragging; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

private:
    // The content's rectangle in the viewport's space, stretched to the view where it is smaller.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move (in the viewport's space) to cover the view after moving by `delta`.
    Vector2 Offset(Vector2 delta) const;
    // Moves the content by `delta` on the enabled axes, kept in bounds when the movement type says so.
    void MoveContent(Vector2 delta, bool keepInBounds);
    // Moves the content by `delta` and reports the new position.
    void Shift(Vector2 delta);

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollMovementType _movementType = ScrollMovementType::Elastic;
    float _scrollSensitivity = 1.0f;

    bool _dragging = false;
    Vector2 _dragStartCursor;
    Vector2 _dragStartContent;
};

} // namespace engine
