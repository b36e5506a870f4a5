#pragma once
// A chain of cubic Bezier segments in the local space of its object: 3n + 1 points for n segments,
// joints at indices divisible by 3. A segment's end point may follow another transform at run time.

#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"
#include "core/movement/Bezier.h"

enum class BezierControlPointMode : int32_t
{
    Free = 0,
    Aligned = 1,
    Mirrored = 2,
};
ENGINE_ENUM(BezierControlPointMode, "BezierControlPointMode", Free = 0, Aligned = 1, Mirrored = 2)

class BezierSpline : public engine::Behaviour
{
    ENGINE_CLASS(BezierSpline, engine::Behaviour)

public:
    engine::Array<engine::Vector3> points;
    engine::Array<BezierControlPointMode> modes;
    engine::Array<engine::Handle<engine::Transform>> pointsParantTransforms;

    void Start() override;

    bool Loop() const { return loop; }
    void SetLoop(bool value);
    int ControlPointCount() const { return static_cast<int>(points.Length()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }

    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const { return GetVelocity(t).Normalized(); }
    // The parameter step that moves the point `desiredStep` world units (x-y chord) from curT in
    // direction dir (+1 or -1). The caller adds dir times the result to its parameter.
    float ProduceLinearTForward(float curT, float desiredStep, float dir) const;

    engine::Vector3 GetControlPoint(int index) const;
    BezierControlPointMode GetControlPointMode(int index) const;

    // Authoring operations.
    void SetControlPoint(int index, engine::Vector3 point, engine::Transform* trans = nullptr);
    void SetControlPointMode(int index, BezierControlPointMode mode);
    void AddCurve();
    void Reset();

    // Whether the run-time parent points were computed (they are from the first frame on).
    bool HasLocalPoints() const { return !_localPoints.IsNull(); }

private:
    // First point index and local parameter of the segment for u.
    int SelectSegment(float u, float& local) const;
    void EnforceMode(int index);
    engine::Vector3 LocalToWorld(engine::Vector3 p) const;

    bool loop = false;
    engine::Array<engine::Vector3> _localPoints;
};
