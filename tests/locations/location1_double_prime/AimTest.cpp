#include <gtest/gtest.h>

#include <cmath>

#include "core/movement/BezierSpline.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "locations/location1_double_prime/PlateMover.h"
#include "locations/location1_double_prime/PlateRotation.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using location1pp::PlateMover;
using location1pp::PlateRotation;

// A rail bowed upwards: its lean runs from 45 at t = 0 through 0 in the middle to -45 at t = 1.
class AimTest : public l1pp_tests::GunFixture
{
protected:
    void SetUp() override
    {
        GunFixture::SetUp();
        rail = engine::GameObject::Create("Rail")->AddComponent<BezierSpline>();
        rail->points = engine::Array<engine::Vector3>::Of({{-4, 0, 0}, {-2, 2, 0}, {2, 2, 0}, {4, 0, 0}});
        auto* pivot = engine::GameObject::Create("Pivot");
        pivot->GetTransform()->SetPosition({0.0f, -20.0f, 0.0f});
        aim = engine::GameObject::Create("Aim")->AddComponent<PlateRotation>();
        aim->Spline = rail;
        aim->Point = pivot->GetTransform();
        aim->MinDelta = 1.0f;
        mover = engine::GameObject::Create("Mover")->AddComponent<PlateMover>();
        mover->Transform = engine::GameObject::Create("Plate")->GetTransform();
        mover->PlateRotation = aim;
        mover->PlateSpline = rail;
        mover->StartDelta = 0.05f;
        mover->StopDelta = 0.02f;
        mover->AnimatorBody = Rig("PlateBody", {{"walk_muhocopter", 1.0f}, {"idle_muhocopter", 1.0f}, {"after_shot2", 0.3f}});
    }

    BezierSpline* rail = nullptr;
    PlateRotation* aim = nullptr;
    PlateMover* mover = nullptr;
};

TEST_F(AimTest, TheAimAngleIsZeroUpwardsLeftIsPositiveAndOnlyTheTopIsClamped)
{
    struct Case
    {
        float dx, dy, angle;
    };
    const Case cases[] = {{0, 1, 0.0f}, {1, 1, -45.0f}, {-1, 1, 42.5f}, {-1, 0.2f, 42.5f}, {0, -1, -180.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(PlateRotation::AimAngle(c.dx, c.dy), c.angle, 1e-3) << c.dx << ", " << c.dy;
}

TEST_F(AimTest, TheSearchFindsTheFirstMatchingTangentAndCachesItWithinMinDelta)
{
    // The cache starts at angle 0 and point 0, so the first search aims elsewhere.
    // A pointer at 50 degrees to the left aims as at 42.5: near the rail's left end.
    const float left = aim->PointFor({-std::tan(50.0f / 57.29578f) * 30.0f, 10.0f, 0.0f});
    EXPECT_GT(left, 0.0f);
    EXPECT_LT(left, 0.1f);
    EXPECT_NEAR(aim->PointFor({0.0f, 10.0f, 0.0f}), 0.5f, 0.03f);
    aim->PointFor({-std::tan(50.0f / 57.29578f) * 30.0f, 10.0f, 0.0f});
    // Within MinDelta of the last aim the remembered point comes back without a search.
    aim->Spline = engine::Handle<BezierSpline>();
    EXPECT_EQ(aim->PointFor({-std::tan(49.5f / 57.29578f) * 30.0f, 10.0f, 0.0f}), left);
    aim->Spline = rail;
    // Below the pivot no tangent leans that far: all 100 samples run out at 0.99.
    EXPECT_FLOAT_EQ(aim->PointFor({0.0f, -40.0f, 0.0f}), 0.99f);
}

TEST_F(AimTest, ConnectRestsAtPointFiftyNineAndMovesStartOnlyBeyondStartDelta)
{
    mover->Connect();
    EXPECT_FLOAT_EQ(mover->_currentPoint, 0.59f);
    const engine::Vector3 rest = rail->GetPoint(0.59f);
    EXPECT_NEAR(mover->Transform->position().x, rest.x, 1e-4);
    const float lean = mover->Transform->localEulerAngles().z;
    EXPECT_NEAR(lean > 180.0f ? lean - 360.0f : lean, -7.0f, 3.0f) << "leaning with the rail";

    mover->SetState(true);
    // Every pointer now reuses the remembered point, which the test sets; an aim close to the rest
    // place (within StartDelta) starts nothing.
    aim->MinDelta = 1000.0f;
    SetSaved(aim, "_rememberPoint", 0.62f);
    Frames(3);
    EXPECT_FALSE(mover->_move);

    SetSaved(aim, "_rememberPoint", 0.2f);
    Frames(1);
    EXPECT_TRUE(mover->_move);
    EXPECT_EQ(On(mover->AnimatorBody.Get()), "walk_muhocopter");
    Run(0.2);
    EXPECT_NEAR(mover->_currentPoint, 0.39f, 0.04f) << "one rail unit per second";

    // A shot freezes the creature; the goal keeps following the pointer.
    mover->Reaction();
    const float frozen = mover->_currentPoint;
    SetSaved(aim, "_rememberPoint", 0.1f);
    Run(0.2);
    EXPECT_EQ(mover->_currentPoint, frozen);
    EXPECT_NEAR(mover->_goalPoint, 0.1f, 1e-5);
    mover->Reacted = false;
    ASSERT_TRUE(RunUntil([&] { return !mover->_move; }, 2.0));
    EXPECT_NEAR(mover->_currentPoint, 0.1f, 1e-5);
    EXPECT_EQ(On(mover->AnimatorBody.Get()), "idle_muhocopter");
}

} // namespace
