/*
 * Derives the rectangle from anchors, pivot and sizeDelta on every call and stores no result, so a
 * change to a parent shows at once. rect() and ParentRect() call each other up the hierarchy until
 * a parent has no RectTransform. Positions are read from and written to the Transform, while
 * screen points are mapped back into local space for hit tests.
 */
#include "engine/interface/RectTransform.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(RectTransform, "Engine.RectTransform")
{
    builder.Field("anchorMin", &RectTransform::anchorMin);
    builder.Field("anchorMax", &RectTransform::anchorMax);
    builder.Field("pivot", &RectTransform::pivot);
    builder.Field("sizeDelta", &RectTransform::sizeDelta);
    builder.Private("anchoredPosition", &RectTransform::_anchoredPositionData);
}

void RectTransform::Awake()
{
    // NaN on either axis means no anchored position was given, and the Transform's position
    // stands.
    if (!std::isnan(_anchoredPositionData.x) && !std::isnan(_anchoredPositionData.y))
        SetAnchoredPosition(_anchoredPositionData);
    // Cleared after use, so a later Awake cannot move the object back.
    _anchoredPositionData = {NAN, NAN};
}

Rect RectTransform::ParentRect() const
{
    Transform* parent = GetTransform()->parent();
    RectTransform* pr = parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
    return pr ? pr->rect() : Rect{};
}

Rect RectTransform::rect() const
{
    Vector2 parentSize = ParentRect().size();
    // With anchors 0 and 1, a parent 200 wide and sizeDelta.x -20, the width is 180; a pivot of
    // 0.5 then puts the left edge at -90.
    Vector2 s{sizeDelta.x + (anchorMax.x - anchorMin.x) * parentSize.x,
              sizeDelta.y + (anchorMax.y - anchorMin.y) * parentSize.y};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    Vector2 parentSize = ParentRect().size();
    // Solves the size formula for sizeDelta: a width of 150 with anchors 0 and 1 in a parent 200
    // wide stores -50. Any axis other than 0 is taken as y.
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize.x;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize.y;
}

Vector2 RectTransform::AnchorReference() const
{
    Rect pr = ParentRect();
    // For a parent rectangle from -100 to 100, anchors 0 and 1 and pivot 0.25, lo is -100, hi is
    // 100 and the reference is -50.
    Vector2 lo{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 hi{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

Vector2 RectTransform::anchoredPosition() const { return GetTransform()->localPosition().XY() - AnchorReference(); }

Vector3 RectTransform::anchoredPosition3D() const
{
    Vector2 a = anchoredPosition();
    return {a.x, a.y, GetTransform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 p)
{
    Vector2 ref = AnchorReference();
    Transform* t = GetTransform();
    Vector3 lp = t->localPosition();
    t->SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const
{
    Rect r = rect();
    Transform* t = GetTransform();
    corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera, Vector2& local) const
{
    Transform* t = GetTransform();
    Vector3 world{screenPoint.x, screenPoint.y, t->position().z};
    if (camera)
    {
        // The game's cameras look straight along z, so the plane is reached at the object's own z.
        Vector3 camPos = camera->GetTransform()->position();
        // The depth passed is the distance from the camera along z: a camera at -10 and an object
        // at 0 give 10.
        Vector3 w = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, t->position().z - camPos.z});
        world = {w.x, w.y, t->position().z};
    }
    // A scale near zero on x or y cannot be inverted; local is left unwritten then, so callers
    // must check the result first.
    Vector3 s = t->lossyScale();
    if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f)
        return false;
    local = t->InverseTransformPoint(world).XY();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const
{
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, camera, local) && rect().Contains(local);
}

} // namespace engine
