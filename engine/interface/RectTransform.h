#pragma once
// The rectangle of an interface object, kept beside its Transform (which stays the authority for the
// object's position: moving the Transform moves the rectangle).
//
// The rectangle lies in the object's local plane: `size` wide and high, with `pivot` (0..1 on each
// axis) at the local origin. Its size is `sizeDelta` plus the part of the parent rectangle spanned by
// the anchors: size = sizeDelta + (anchorMax - anchorMin) × parentSize. The anchored position is the
// pivot's offset from the anchors' reference point in the parent rectangle (with centred anchors and
// a centred parent pivot it equals the local position).
//
// Scene data: "anchorMin", "anchorMax", "pivot", "sizeDelta" and "anchoredPosition" ([x, y] each).
// "anchoredPosition", when given, is applied once when the object wakes, after every field of the
// file is set; otherwise the object's "position" places it.

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine
{

class Camera;

class RectTransform : public Component
{
    ENGINE_CLASS(RectTransform, Component)

public:
    void Awake() override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in local space (pivot at the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector3 anchoredPosition3D() const;

    // The parent's rectangle in the parent's local space; empty when the parent has none.
    Rect ParentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Whether a screen point lies inside the rectangle, seen through `camera` (null for an overlay
    // canvas, where world units are screen pixels).
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;
    // The local point under a screen point; false when the rectangle's plane cannot be reached.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera, Vector2& local) const;

private:
    Vector2 AnchorReference() const;
    Vector2 _anchoredPositionData{NAN, NAN}; // scene data only; NaN when not given
};

} // namespace engine
