/*
 * Tests a spline of joined cubic curves: points and velocities along t, steps of a wanted world
 * length, end points tied to other objects, and editing of handles. Make builds a spline from
 * local points, and most tests use evenly spaced points on a line, where x grows linearly with t
 * and the expected numbers can be worked out by hand. Points tied to a parent need one engine step
 * first, because their offsets are computed at start-up.
 */
#include <gtest/gtest.h>

#include "core/movement/BezierSpline.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::Vector3;

namespace
{

class BezierSplineTest : public testing_support::EngineTest
{
protected:
    BezierSpline* Make(std::initializer_list<Vector3> pts, Vector3 at = {})
    {
        E().Scenes().CreateScene("S");
        engine::GameObject* o = engine::GameObject::Create("Spline");
        o->GetTransform()->SetPosition(at);
        auto* s = o->AddComponent<BezierSpline>();
        s->points = engine::Array<Vector3>::Of(pts);
        // There is one mode per joint, ends included, so two curves need three. The points must be
        // assigned first, since CurveCount depends on them.
        s->modes = engine::Array<BezierControlPointMode>::New(s->CurveCount() + 1);
        return s;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(BezierSplineTest, PointsAtAndBeyondTheEndsAndTheSharedJoint)
{
    BezierSpline* s = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}}, {10, 0});
    // The object's position is added to the local points: the last one, (6, 1), becomes (16, 1),
    // and the joint (3, 0) at t 0.5 becomes (13, 0). Values of t outside 0 to 1 give the nearest
    // end.
    ExpectNear(s->GetPoint(1.0f), {16, 1});
    ExpectNear(s->GetPoint(1.5f), {16, 1});
    ExpectNear(s->GetPoint(-0.2f), {10, 0});
    ExpectNear(s->GetPoint(0.5f), {13, 0});
    // A negative t gives the velocity at the same positive t turned round, whereas GetPoint clamps
    // it.
    ExpectNear(s->GetVelocity(-0.25f), s->GetVelocity(0.25f) * -1.0f);
    EXPECT_GT(s->GetVelocity(0).x, 0.0f);
}

TEST_F(BezierSplineTest, LinearStepLandsExactlyOnTheEnd)
{
    BezierSpline* s = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    float t = 1.0f - 0.01f / 3.0f; // 0.01 world units before the end
    // On this line x is 3t, so only 0.01 units remain although 0.5 are asked for. The returned
    // step must be just the remainder, with no overshoot past 1.
    EXPECT_FLOAT_EQ(t + s->ProduceLinearTForward(t, 0.5f, 1.0f), 1.0f);
    float back = 0.01f / 3.0f;
    // Going backwards the step still comes back as a positive amount, so the caller subtracts it.
    EXPECT_NEAR(back - s->ProduceLinearTForward(back, 0.5f, -1.0f), 0.0f, 1e-6);

    // An ordinary step moves the point the wanted distance within the tolerance.
    float step = s->ProduceLinearTForward(0.2f, 0.3f, 1.0f);
    float moved = s->GetPoint(0.2f + step).x - s->GetPoint(0.2f).x;
    EXPECT_NEAR(moved, 0.3f, 0.3f / 20.0f + 1e-5f);
}

TEST_F(BezierSplineTest, CoincidentPointsReachTheEndAtOnce)
{
    BezierSpline* s = Make({{2, 2}, {2, 2}, {2, 2}, {2, 2}});
    // With all points in one place no step can cover any distance, so the whole remaining 1 - 0.3
    // = 0.7 is returned.
    EXPECT_FLOAT_EQ(s->ProduceLinearTForward(0.3f, 0.1f, 1.0f), 0.7f);
}

TEST_F(BezierSplineTest, TheRefiningSearchEndsWhenTheChordJumps)
{
    // The end of the first segment follows a far-away parent, so the curve jumps at the inner joint.
    BezierSpline* s = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}});
    engine::GameObject* far = engine::GameObject::Create("Far");
    far->GetTransform()->SetPosition({3, 0});
    s->pointsParantTransforms = engine::Array<engine::Handle<engine::Transform>>::New(7);
    s->pointsParantTransforms[3] = far->GetTransform();
    E().Step(); // Start computes the parent-local points
    far->GetTransform()->SetPosition({3, 50});
    // No t near the joint gives a chord of about 1 unit, because the curve leaps by up to 50
    // there. The search must still return, with a step that stays on the curve.
    float step = s->ProduceLinearTForward(0.45f, 1.0f, 1.0f);
    EXPECT_GE(step, 0.0f);
    EXPECT_LE(0.45f + step, 1.0f);
    ExpectNear(s->GetPoint(0.5f - 1e-4f), {3, 50}, 0.1f);
}

TEST_F(BezierSplineTest, AnEndPointFollowsItsParentOnlyOnceRunning)
{
    BezierSpline* s = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform()->SetPosition({3, 0});
    s->pointsParantTransforms = engine::Array<engine::Handle<engine::Transform>>::New(4);
    s->pointsParantTransforms[3] = target->GetTransform();
    target->GetTransform()->SetPosition({3, 4});
    ExpectNear(s->GetPoint(1), {3, 0}); // not started: the authored point
    target->GetTransform()->SetPosition({3, 0});
    E().Step();
    target->GetTransform()->SetPosition({3, 4});
    ExpectNear(s->GetPoint(1), {3, 4});
}

TEST_F(BezierSplineTest, AuthoringKeepsMirroredHandlesAndAddsCurves)
{
    BezierSpline* s = Make({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    s->Reset();
    s->AddCurve();
    EXPECT_EQ(s->CurveCount(), 2);
    s->SetControlPointMode(3, BezierControlPointMode::Mirrored);
    // Reset has replaced the points from Make, and the joint now lies at (4, 0). Mirroring (3, -1)
    // through it gives (5, 1). Moving the joint up by 1 then carries both handles along, to (3, 0)
    // and (5, 2).
    s->SetControlPoint(2, {3, -1, 0});
    ExpectNear(s->GetControlPoint(4), {5, 1, 0});
    s->SetControlPoint(3, {4, 1, 0});
    ExpectNear(s->GetControlPoint(2), {3, 0, 0});
    ExpectNear(s->GetControlPoint(4), {5, 2, 0});
}

} // namespace
