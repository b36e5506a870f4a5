/*
 * Turns a parameter from 0 to 1 into a world point or velocity on a chain of cubics, and turns a
 * wanted travel distance back into a parameter step. Evaluation first picks a segment, then blends
 * its four local points and converts the result to world space. Start must have stored the
 * parent-space points before a segment's end can follow its parent; until then the stored points
 * are used. Edits to a point or a mode end in EnforceMode, which moves the handle opposite the
 * edited side, so changing one index can change its neighbours too.
 */
#include "core/movement/BezierSpline.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

using engine::Array;
using engine::Vector3;

ENGINE_DEFINE_CLASS(BezierSpline, "BezierSpline")
{
    builder.Field("points", &BezierSpline::points);
    builder.Field("modes", &BezierSpline::modes);
    builder.Field("pointsParantTransforms", &BezierSpline::pointsParantTransforms);
    builder.Private("loop", &BezierSpline::loop);
    builder.Private("_localPoints", &BezierSpline::_localPoints);
}

namespace
{
// The refining search halves its step; after this many halvings the step no longer changes a float
// parameter, so the search stops with the best step found.
const int kMaxRefineSteps = 40;

// Straight-line distance in x and y from a world point to the curve at t; a difference in depth
// does not count.
float Chord(const BezierSpline& s, Vector3 from, float t)
{
    Vector3 p = s.GetPoint(t);
    float dx = p.x - from.x, dy = p.y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

template <class T>
Array<T> Resized(const Array<T>& a, size_t n)
{
    Array<T> out = Array<T>::New(n);
    for (size_t i = 0; i < n && i < a.Length(); ++i)
        out[i] = a[i];
    return out;
}
} // namespace

void BezierSpline::Start()
{
    // With fewer parents than points, _localPoints stays null and GetPoint treats the whole curve
    // as static.
    if (pointsParantTransforms.IsNull() || pointsParantTransforms.Length() < points.Length())
        return;
    _localPoints = Array<Vector3>::New(points.Length());
    // Each parented point is stored in its parent's space, so that GetPoint can find where the
    // parent has carried it since.
    for (size_t i = 0; i < points.Length(); ++i)
        if (engine::Transform* parent = pointsParantTransforms[i].Get())
            _localPoints[i] = parent->InverseTransformPoint(LocalToWorld(points[i]));
}

Vector3 BezierSpline::LocalToWorld(Vector3 p) const { return GetTransform() ? GetTransform()->TransformPoint(p) : p; }

// Scales u by the number of curves: the whole part picks the segment and the fraction is the
// position inside it. With 7 points (2 curves), u = 0.75 becomes 1.5, giving first index 3 and
// local 0.5. Fewer than four points give -1, which callers must check before indexing.
int BezierSpline::SelectSegment(float u, float& local) const
{
    int count = ControlPointCount();
    if (count < 4)
    {
        local = 0;
        return -1;
    }
    // The end is handled apart, because scaling u = 1 would select a segment past the last one.
    // With 7 points this returns index 3 and local 1.
    if (u >= 1.0f)
    {
        local = 1.0f;
        return count - 4;
    }
    u = engine::Mathf::Clamp01(u) * static_cast<float>(CurveCount());
    int k = static_cast<int>(u);
    local = u - static_cast<float>(k);
    return 3 * k;
}

Vector3 BezierSpline::GetPoint(float t) const
{
    float local;
    int i = SelectSegment(t, local);
    if (i < 0)
        return ControlPointCount() > 0 ? LocalToWorld(points[0]) : LocalToWorld({});
    Vector3 end = points[static_cast<size_t>(i + 3)];
    size_t e = static_cast<size_t>(i + 3);
    if (!_localPoints.IsNull() && e < pointsParantTransforms.Length() && e < _localPoints.Length())
        if (engine::Transform* parent = pointsParantTransforms[e].Get())
        {
            // The driven end goes from parent space to world and back into this object's space,
            // because the blend below mixes it with local points and converts the result to world
            // once.
            Vector3 world = parent->TransformPoint(_localPoints[e]);
            end = GetTransform()->InverseTransformPoint(world);
        }
    size_t b = static_cast<size_t>(i);
    return LocalToWorld(Bezier::GetPoint(points[b], points[b + 1], points[b + 2], end, local));
}

Vector3 BezierSpline::GetVelocity(float t) const
{
    // A negative t is read as its absolute value with the velocity reversed, so -0.3 gives the
    // opposite of the velocity at 0.3.
    float s = t >= 0 ? 1.0f : -1.0f;
    float local;
    int i = SelectSegment(std::fabs(t), local);
    if (i < 0)
        return {};
    size_t b = static_cast<size_t>(i);
    Vector3 d = Bezier::GetFirstDerivative(points[b], points[b + 1], points[b + 2], points[b + 3], local);
    Vector3 origin = GetTransform() ? GetTransform()->position() : Vector3{};
    // LocalToWorld also adds the object's position, which a velocity must not contain; subtracting
    // the origin leaves just rotation and scale.
    return (LocalToWorld(d) - origin) * s;
}

float BezierSpline::ProduceLinearTForward(float curT, float desiredStep, float dir) const
{
    Vector3 from = GetPoint(curT);
    float dt = 0.01f;
    float d = Chord(*this, from, curT + dir * dt);
    if (d == 0.0f)
        d = 0.01f;
    while (d < desiredStep)
    {
        dt *= 2.0f;
        d = Chord(*this, from, curT + dir * dt);
        // GetPoint clamps its parameter, so past the curve's end the chord stops growing; without
        // the limit on dt a desired step longer than the remaining curve would loop forever.
        if (dt >= 1.0f || d == 0.0f)
            break;
    }
    // No movement at all along the way (all points coincide): the walker is at the end at once.
    if (d == 0.0f)
        return engine::Mathf::Clamp01(curT + dir) - dir * curT;
    float step = dt;
    float t2 = curT + dir * dt;
    float tolerance = desiredStep / 20.0f;
    float best = dt;
    float bestError = std::fabs(d - desiredStep);
    for (int pass = 0; pass < kMaxRefineSteps && t2 >= 0.0f && t2 <= 1.0f; ++pass)
    {
        if (d >= desiredStep - tolerance && d <= desiredStep + tolerance)
            return dt;
        step *= 0.5f;
        dt += d < desiredStep ? step : -step;
        t2 = curT + dir * dt;
        d = Chord(*this, from, t2);
        if (std::fabs(d - desiredStep) < bestError)
        {
            bestError = std::fabs(d - desiredStep);
            best = dt;
        }
    }
    // A trial outside the range is cut to land exactly on the curve's end. From 0.95 forwards the
    // result is 0.05; from 0.2 backwards it is 0.2, which the caller's negative direction turns
    // into a move to 0.
    if (t2 < 0.0f || t2 > 1.0f)
        return engine::Mathf::Clamp01(t2) - dir * curT;
    // The chord jumped across the tolerance band (a driven end point can do that): keep the best step.
    return best;
}

Vector3 BezierSpline::GetControlPoint(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= points.Length())
    {
        engine::Log::Error(engine::Str("BezierSpline '", Name(), "': no control point ", index));
        return {};
    }
    return points[static_cast<size_t>(index)];
}

// A joint and the handles on both sides of it share one mode: indices 2, 3 and 4 all map to mode
// 1. An index without a mode reads as Free.
BezierControlPointMode BezierSpline::GetControlPointMode(int index) const
{
    size_t m = static_cast<size_t>((index + 1) / 3);
    if (index < 0 || m >= modes.Length())
        return BezierControlPointMode::Free;
    return modes[m];
}

void BezierSpline::SetLoop(bool value)
{
    loop = value;
    if (value && points.Length() >= 4 && modes.Length() >= 2)
    {
        modes[modes.Length() - 1] = modes[0];
        // Setting point 0 to its own value moves no handles but puts the last point on the first,
        // which works only because loop is already set. The present parent is passed along since
        // SetControlPoint overwrites it.
        SetControlPoint(0, points[0], pointsParantTransforms.Length() > 0 ? pointsParantTransforms[0].Get() : nullptr);
    }
}

void BezierSpline::SetControlPoint(int index, Vector3 point, engine::Transform* trans)
{
    int count = ControlPointCount();
    if (index < 0 || index >= count)
        return;
    auto at = [&](int i) -> Vector3& { return points[static_cast<size_t>(i)]; };
    if (index % 3 == 0)
    {
        // Moving a joint carries its handles by the same amount, so the curve keeps its shape
        // there: raising point 3 by 1 also raises points 2 and 4. In a loop the first and last
        // points are one joint, so both move together.
        Vector3 delta = point - at(index);
        if (loop)
        {
            if (index == 0)
            {
                at(1) += delta;
                at(count - 2) += delta;
                at(count - 1) = point;
            }
            else if (index == count - 1)
            {
                at(0) = point;
                at(1) += delta;
                at(index - 1) += delta;
            }
            else
            {
                at(index - 1) += delta;
                at(index + 1) += delta;
            }
        }
        else
        {
            if (index > 0)
                at(index - 1) += delta;
            if (index + 1 < count)
                at(index + 1) += delta;
        }
    }
    at(index) = point;
    if (pointsParantTransforms.Length() < points.Length())
        pointsParantTransforms = Resized(pointsParantTransforms, points.Length());
    // Leaving out trans clears the point's parent.
    pointsParantTransforms[static_cast<size_t>(index)] = trans;
    EnforceMode(index);
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode)
{
    size_t m = static_cast<size_t>((index + 1) / 3);
    if (index < 0 || m >= modes.Length())
        return;
    modes[m] = mode;
    // In a loop the first and last modes describe the same joint and must stay equal.
    if (loop)
    {
        if (m == 0)
            modes[modes.Length() - 1] = mode;
        else if (m == modes.Length() - 1)
            modes[0] = mode;
    }
    EnforceMode(index);
}

void BezierSpline::EnforceMode(int index)
{
    int count = ControlPointCount();
    int j = (index + 1) / 3;
    if (count < 4 || static_cast<size_t>(j) >= modes.Length())
        return;
    BezierControlPointMode mode = modes[static_cast<size_t>(j)];
    // The ends of an open curve have a handle on one side only, so there is nothing to line up.
    if (mode == BezierControlPointMode::Free || (!loop && (j == 0 || static_cast<size_t>(j) == modes.Length() - 1)))
        return;
    int middle = j * 3;
    int fixedI, enforcedI;
    // The handle on the edited side stays and the opposite one is moved: editing index 4 around
    // joint 3 keeps 4 and moves 2. Editing the joint itself keeps the handle before it. Indices
    // past either end wrap to 1 or count - 2, skipping the doubled end joint.
    if (index <= middle)
    {
        fixedI = middle - 1;
        if (fixedI < 0)
            fixedI = count - 2;
        enforcedI = middle + 1;
        if (enforcedI >= count)
            enforcedI = 1;
    }
    else
    {
        fixedI = middle + 1;
        if (fixedI >= count)
            fixedI = 1;
        enforcedI = middle - 1;
        if (enforcedI < 0)
            enforcedI = count - 2;
    }
    Vector3 joint = points[static_cast<size_t>(middle)];
    // Mirrored copies the fixed handle's length, Aligned just its direction. With the joint at 0,
    // the fixed handle at x = -2 and the other 1 unit away, Mirrored puts that one at x = 2 and
    // Aligned at x = 1.
    Vector3 tangent = joint - points[static_cast<size_t>(fixedI)];
    if (mode == BezierControlPointMode::Aligned)
        tangent = tangent.Normalized() * Vector3::Distance(joint, points[static_cast<size_t>(enforcedI)]);
    points[static_cast<size_t>(enforcedI)] = joint + tangent;
}

void BezierSpline::AddCurve()
{
    if (points.Length() == 0)
    {
        Reset();
        return;
    }
    Vector3 last = points[points.Length() - 1];
    size_t n = points.Length();
    points = Resized(points, n + 3);
    for (size_t k = 1; k <= 3; ++k)
        points[n + k - 1] = last + Vector3(static_cast<float>(k), 0, 0);
    size_t m = modes.Length();
    modes = Resized(modes, m + 1);
    if (m > 0)
        modes[m] = modes[m - 1];
    pointsParantTransforms = Resized(pointsParantTransforms, pointsParantTransforms.Length() + 1);
    // The former last point is now an inner joint. This must follow the growth of modes, or the
    // joint would still count as an open end and be skipped.
    EnforceMode(static_cast<int>(n) - 1);
    if (loop)
    {
        points[points.Length() - 1] = points[0];
        modes[modes.Length() - 1] = modes[0];
        EnforceMode(0);
    }
}

void BezierSpline::Reset()
{
    points = Array<Vector3>::Of({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    modes = Array<BezierControlPointMode>::Of({BezierControlPointMode::Free, BezierControlPointMode::Free});
    pointsParantTransforms = Array<engine::Handle<engine::Transform>>::New(2);
}
