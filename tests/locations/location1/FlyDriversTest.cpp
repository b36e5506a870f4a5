/*
 * Follows the flies from their hiding places to their branches on the copter, and checks the
 * drawer, box, hit zone and mouth that release them. The fixture builds the leaves machine and a
 * copter with four branches, and Fly adds a fly with a straight path. Tests trigger a fly directly
 * or through one of its holders, then step past the clip lengths given here. The holders share one
 * condition, the AllLeavesOpened flag, which decides between a mere reaction and letting the fly
 * go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/movement/BezierSpline.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location1/Drawer.h"
#include "locations/location1/FlyDriver.h"
#include "locations/location1/FlyDriverBox.h"
#include "locations/location1/FlyDriverColliderHitHelper.h"
#include "locations/location1/LeavesMachine.h"
#include "locations/location1/ManyEyedMonster.h"
#include "locations/location1/ManyEyedMonsterMouse.h"
#include "locations/location1/Monument.h"
#include "locations/location1/Muchocopter.h"
#include "tests/locations/location1/MachinesFixture.h"

using engine::GameObject;
using location1::FlyDriver;

namespace
{

class FlyDriversTest : public MachinesFixture
{
protected:
    void SetUp() override
    {
        MachinesFixture::SetUp();
        leaves = GameObject::Create("LeavesMachine")->AddComponent<location1::LeavesMachine>();
        copter = GameObject::Create("Copter")->AddComponent<location1::Muchocopter>();
        // The numbers are clip lengths in seconds. The shakes are short so that a landing test can
        // also see them end.
        copter->Animator = Skeleton(copter->GetGameObject(),
                                    {{"activation", 1.0f}, {"branch_1_shake", 0.2f}, {"branch_2_shake", 0.2f},
                                     {"branch_3_shake", 0.2f}, {"branch_4_shake", 0.2f}},
                                    {"seat"});
        // Away from the origin, so a fly's local and world positions differ once it is attached.
        copter->GetTransform()->SetPosition({10, 0, 0});
        // Four slots, so 0 to 3 are the valid fly indices; the out-of-range test uses 7.
        copter->DriversBranches = engine::Array<engine::Handle<engine::Transform>>::New(4);
        for (size_t i = 0; i < 4; ++i)
        {
            auto* branch = GameObject::Create("Branch" + std::to_string(i));
            branch->GetTransform()->SetParent(copter->GetTransform(), false);
            copter->DriversBranches[i] = branch->GetTransform();
        }
        E().Step();
    }

    // A fly with a one-segment straight flight from (0, 0) to (4, 0).
    FlyDriver* Fly(int index, bool arrived = false)
    {
        auto* o = GameObject::Create("Fly" + std::to_string(index));
        // Makes the fly tappable, and is the component that must be gone once it is in flight.
        o->AddComponent<engine::BoxCollider2D>();
        FlyDriver* fly = o->AddComponent<FlyDriver>();
        fly->Index = index;
        // Set before the first step, because a fly that starts with this flag is placed on its
        // branch instead of waiting to fly.
        fly->Arrive = arrived;
        fly->TargetRotation = 30.0f;
        fly->Muchocopter = copter;
        fly->Animator = Skeleton(GameObject::Create("FlySkeleton" + std::to_string(index)),
                                 {{"idle_1", 1.0f}, {"idle_2", 1.0f}, {"idle_3", 1.0f}, {"click", 0.3f},
                                  {"free_flight", 0.5f}, {"landing", 0.4f}},
                                 {"body"});
        fly->FakeBody = GameObject::Create("FakeBody" + std::to_string(index));
        // Hidden at first, so that a visible fake body later means the fly has been seated.
        fly->FakeBody->SetActive(false);
        auto* root = GameObject::Create("Root" + std::to_string(index))->AddComponent<BezierSpline>();
        // One cubic segment needs four control points, and the two modes below belong to its two
        // end points.
        root->points = engine::Array<engine::Vector3>::Of({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}});
        root->modes = engine::Array<BezierControlPointMode>::New(2);
        fly->Root = root;
        // Lets the fly start with all its references in place before a test touches it.
        E().Step();
        return fly;
    }
    // Sets the flag directly, which spares the tests from working the leaves machine itself.
    void OpenLeaves() { leaves->AllLeavesOpened = true; }

    location1::LeavesMachine* leaves = nullptr;
    location1::Muchocopter* copter = nullptr;
};

// The flinch plays on track 1 over the idle and makes the fly unusable for the 0.3 seconds of the
// click clip. The 0.4 second wait goes just past it.
TEST_F(FlyDriversTest, AnInactiveFlyOnlyFlinchesAndIgnoresTapsUntilTheFlinchEnds)
{
    FlyDriver* fly = Fly(0);
    fly->OnMouseClick();
    EXPECT_EQ(Current(fly->Animator.Get(), 1), "click");
    EXPECT_FALSE(fly->Usable);
    fly->OnMouseClick();
    EXPECT_FALSE(fly->Arrive);
    Seconds(0.4f);
    EXPECT_TRUE(fly->Usable);
    EXPECT_EQ(Current(fly->Animator.Get(), 1), "");
}

TEST_F(FlyDriversTest, AnActivatedFlyFliesItsCurveLandsAndRegistersOnce)
{
    FlyDriver* fly = Fly(2);
    fly->Activate();
    Frames(1);
    EXPECT_TRUE(fly->Arrive);
    EXPECT_TRUE(fly->Flying());
    // The collider is checked one frame after take-off, which leaves time for its removal to take
    // effect.
    Frames(1);
    EXPECT_EQ(fly->GetComponent<engine::Collider2D>(), nullptr) << "a flying fly cannot be tapped";
    EXPECT_EQ(Current(fly->Animator.Get()), "free_flight");
    // Long enough for the whole flight. The fly first becomes a child of the copter itself and
    // moves to its own branch only after landing.
    Seconds(1.1f);
    EXPECT_EQ(fly->GetTransform()->parent(), copter->GetTransform());
    EXPECT_EQ(Current(copter->Animator.Get(), 1), "branch_1_shake") << "fly 2 shakes branch 1";
    EXPECT_NEAR(fly->GetTransform()->localEulerAngles().z, 30.0f, 0.01f);
    // Covers the 0.4 second landing clip, after which the fly is registered and its fake body
    // shown.
    Seconds(0.5f);
    EXPECT_TRUE(copter->FlyOn[2]);
    EXPECT_EQ(fly->GetTransform()->parent(), copter->DriversBranches[2].Get());
    EXPECT_TRUE(fly->FakeBody->ActiveSelf());
    // Leaves time for the last settling onto the branch, which ends at local z -0.01, and for the
    // 0.2 second shake to clear.
    Seconds(1.2f);
    EXPECT_FALSE(fly->Flying());
    EXPECT_FLOAT_EQ(fly->GetTransform()->localPosition().z, -0.01f);
    EXPECT_EQ(Current(copter->Animator.Get(), 1), "") << "a finished shake clears its track";
}

// Activation alone sends the other tested fly off, but this one only becomes active and leaves on
// the next tap.
TEST_F(FlyDriversTest, TheFlyWithIndexOneWaitsForATapAfterActivation)
{
    FlyDriver* one = Fly(1);
    one->Activate();
    Frames(2);
    EXPECT_FALSE(one->Arrive);
    EXPECT_TRUE(one->Active);
    one->OnMouseClick();
    Frames(1);
    EXPECT_TRUE(one->Arrive);
}

// A fly index with the place it should take, measured locally to its branch.
struct SeatCase
{
    int index;
    engine::Vector3 seat;
};

// Adds the seat parameter to the fly fixture, so the test below runs once per seat with a fresh
// scene.
class RestoredFlyTest : public FlyDriversTest, public ::testing::WithParamInterface<SeatCase>
{
};

// No flight is stepped here: start-up alone must attach the fly, turn it to its 30 degree target,
// register it and make it unusable.
TEST_P(RestoredFlyTest, ARestoredFlyThatHadLeftSitsOnItsBranch)
{
    FlyDriver* fly = Fly(GetParam().index, true);
    EXPECT_EQ(fly->GetTransform()->parent(), copter->DriversBranches[static_cast<size_t>(GetParam().index)].Get());
    engine::Vector3 p = fly->GetTransform()->localPosition();
    EXPECT_NEAR(p.x, GetParam().seat.x, 1e-4f);
    EXPECT_NEAR(p.y, GetParam().seat.y, 1e-4f);
    EXPECT_NEAR(p.z, -0.01f, 1e-6f);
    EXPECT_NEAR(fly->GetTransform()->eulerAngles().z, 30.0f, 0.01f);
    EXPECT_TRUE(copter->FlyOn[static_cast<size_t>(GetParam().index)]);
    EXPECT_FALSE(fly->Usable);
    EXPECT_TRUE(fly->FakeBody->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Seats, RestoredFlyTest,
                         ::testing::Values(SeatCase{0, {1.952797f, -0.3634882f, -0.01f}},
                                           SeatCase{1, {1.395766f, 0.3578351f, -0.01f}},
                                           SeatCase{2, {1.518446f, 0.3078945f, -0.01f}},
                                           SeatCase{3, {1.708551f, -0.3942318f, -0.01f}}));

// Index 7 has no branch, so the fly must stay without a parent and leave all four registration
// slots false. The log entry has to name the index.
TEST_F(FlyDriversTest, AFlyIndexOutsideTheBranchesIsReportedAndNeverRegisters)
{
    FlyDriver* fly = Fly(7, true);
    EXPECT_TRUE(Logs().ContainsSubstring("index 7"));
    EXPECT_EQ(fly->GetTransform()->parent(), nullptr);
    for (bool on : copter->FlyOn)
        EXPECT_FALSE(on);
}

TEST_F(FlyDriversTest, TheDrawerOpensOnlyOnceTheLeavesAreOpenAndSendsItsFlyAtOnce)
{
    auto* drawer = AddInteractable<location1::Drawer>("Drawer", 1, 0.5f);
    drawer->LeavesMachine = leaves;
    FlyDriver* one = Fly(1);
    // The fly is hidden in the closed drawer, so its becoming active shows that the drawer opened.
    one->GetGameObject()->SetActive(false);
    drawer->ConnectedDriver = one;
    E().Step();
    // With the leaves still closed the tap changes nothing, and it does not even count as a
    // refusal gesture.
    drawer->OnMouseClick();
    EXPECT_FALSE(drawer->Active);
    EXPECT_FALSE(one->GetGameObject()->ActiveSelf());
    EXPECT_EQ(FalseGestures(), 0) << "no gesture";
    OpenLeaves();
    drawer->OnMouseClick();
    EXPECT_TRUE(one->GetGameObject()->ActiveSelf());
    // One frame lets the released fly start. It has index 1, which would otherwise wait for a tap
    // of its own.
    Frames(1);
    EXPECT_TRUE(one->Arrive) << "the drawer's fly leaves at once, whatever its index";
}

// The same tap gives two results. Before the leaves open, the box opens and closes while the fly
// shows itself; afterwards the fly leaves and the real one takes over.
TEST_F(FlyDriversTest, TheBoxPeeksBeforeTheLeavesAndLetsItsFlyOutAfter)
{
    auto* box = AddInteractable<location1::FlyDriverBox>("Box", 1, 0.5f);
    box->LeavesMachine = leaves;
    box->AnimatorBox = Skeleton("BoxDrawing", {{"idle", 1.0f}, {"knocking", 0.5f}, {"shaking", 0.5f},
                                               {"opening_closing", 0.6f}, {"opening", 0.3f}, {"opened", 1.0f}});
    box->AnimatorFly = Skeleton("BoxFly", {{"empty", 1.0f}, {"show up", 0.6f}, {"flight_out", 0.8f}});
    FlyDriver* fly = Fly(0);
    fly->GetGameObject()->SetActive(false);
    box->DriverToActivate = fly;
    E().Step();
    EXPECT_EQ(Current(box->AnimatorBox.Get()), "idle");

    box->OnMouseClick();
    EXPECT_TRUE(box->Animating());
    EXPECT_EQ(Current(box->AnimatorFly.Get()), "show up");
    box->OnMouseClick();
    EXPECT_EQ(Current(box->AnimatorBox.Get()), "opening_closing") << "a tap during the peek does nothing";
    // Both peek clips last 0.6 seconds, so the box is free again after 0.7.
    Seconds(0.7f);
    EXPECT_FALSE(box->Animating());

    OpenLeaves();
    box->OnMouseClick();
    EXPECT_TRUE(box->WasActivated);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMiniCutscene);
    EXPECT_EQ(Current(box->AnimatorFly.Get()), "flight_out");
    // Past the 0.8 second flight-out clip, whose end activates the real fly and sends it off.
    Seconds(0.9f);
    EXPECT_EQ(Current(box->AnimatorBox.Get()), "opened");
    EXPECT_TRUE(fly->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(fly->Arrive);
    EXPECT_FLOAT_EQ(box->AnimatorFly->GetTransform()->localPosition().z, -1.0f);
}

TEST_F(FlyDriversTest, TheBoxKnocksNowAndThenUntilItsFlyHasLeft)
{
    auto* box = AddInteractable<location1::FlyDriverBox>("Box", 1, 0.5f);
    // The idle clip is made long, so that names recorded below come from knocks and not from the
    // idle ending early.
    box->AnimatorBox = Skeleton("BoxDrawing", {{"idle", 10.0f}, {"knocking", 0.5f}, {"shaking", 0.5f}});
    std::vector<std::string> started;
    // Records names as clips start, because a knock can begin and fall back to idle between two
    // checks.
    box->AnimatorBox->GetAnimationState()->OnStart.Add([&](engine::TrackEntry* e) { started.push_back(e->AnimationName()); });
    E().Step();
    // Drops whatever began during start-up, so the list holds only what the knock timer causes.
    started.clear();
    Seconds(4.9f);
    EXPECT_TRUE(started.empty());
    // Brings the total to 7.1 seconds, just past the latest first knock at 7. The two entries are
    // the shake and the idle that follows it.
    Seconds(2.2f);
    ASSERT_EQ(started.size(), 2u) << "the first knock shakes, 5 to 7 s in, then idles";
    EXPECT_EQ(started[0], "shaking");
    Seconds(6.0f);
    ASSERT_GE(started.size(), 3u);
    EXPECT_EQ(started[2], "knocking");
    // Stands in for the fly having left. The limit below allows a knock already under way to
    // finish into idle.
    box->Usable = false;
    Seconds(8.0f);
    EXPECT_LE(started.size(), 5u) << "an unusable box stops knocking";
}

// None of the zone's targets are set, so the hit must get through the missing ones and still play
// both sounds, store its flag and disable the collider.
TEST_F(FlyDriversTest, AHitZoneWithoutTargetsStillSoundsAndSwitchesItselfOff)
{
    auto* zoneObject = GameObject::Create("Zone");
    auto* collider = zoneObject->AddComponent<engine::BoxCollider2D>();
    auto* zone = zoneObject->AddComponent<location1::FlyDriverColliderHitHelper>();
    zone->SoundHelper = Sounds("ZoneSounds");
    E().Step();
    zone->Hit({1, 0, 5});
    EXPECT_EQ(Count(zone->SoundHelper.Get(), "hit"), 1);
    EXPECT_EQ(Count(zone->SoundHelper.Get(), "out"), 1);
    EXPECT_TRUE(zone->WasHitted);
    EXPECT_FALSE(collider->IsEnabled());
}

TEST_F(FlyDriversTest, AHitZoneTapsItsTargetsAndARestoredHitZoneStaysOff)
{
    FlyDriver* fly = Fly(3);
    // Tapped while inactive the fly would only flinch, so it is made active to let the zone's tap
    // send it off.
    fly->Active = true;
    auto* zoneObject = GameObject::Create("Zone");
    zoneObject->AddComponent<engine::BoxCollider2D>();
    auto* zone = zoneObject->AddComponent<location1::FlyDriverColliderHitHelper>();
    zone->FlyDriver = fly;
    E().Step();
    zone->Hit({1, 0, 0});
    Frames(1);
    EXPECT_TRUE(fly->Arrive);

    auto* restored = GameObject::Create("Restored");
    auto* off = restored->AddComponent<engine::BoxCollider2D>();
    // Set before the first step, so that start-up finds the zone already hit and disables its
    // collider without another hit.
    restored->AddComponent<location1::FlyDriverColliderHitHelper>()->WasHitted = true;
    E().Step();
    EXPECT_FALSE(off->IsEnabled());
}

// The first tap only annoys the monster. Once the leaves are open the next tap spits out the fly,
// which begins below its set speed and climbs back to it.
TEST_F(FlyDriversTest, TheMouthSpitsItsFlyWhichSpeedsUpFromRestInHalfASecond)
{
    auto* monster = AddInteractable<location1::ManyEyedMonster>("Monster", 1, 0.5f);
    monster->AnimatorMonster = Skeleton("MonsterDrawing", {{"idle", 1.0f}, {"click", 0.4f}, {"spit_out", 0.5f}},
                                        {"wing_1", "wing_2"});
    auto* mouth = AddInteractable<location1::ManyEyedMonsterMouse>("Mouth", 1, 0.5f);
    mouth->Animator = Skeleton("MouthDrawing", {{"flew_out", 0.3f}});
    mouth->ManyEyedMonster = monster;
    mouth->LeavesMachine = leaves;
    FlyDriver* fly = Fly(0);
    // The speed the fly must end up with; it is also the limit that the first check has to stay
    // under.
    fly->MoveSpeed = 0.5f;
    mouth->FlyDriver = fly;
    E().Step();

    mouth->OnMouseClick();
    EXPECT_EQ(Current(monster->AnimatorMonster.Get()), "click");
    EXPECT_FALSE(mouth->DriverFlew);

    OpenLeaves();
    mouth->OnMouseClick();
    EXPECT_TRUE(mouth->DriverFlew);
    EXPECT_FALSE(mouth->Usable);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMiniCutscene);
    mouth->OnMouseClick();
    EXPECT_EQ(Current(mouth->Animator.Get()), "flew_out") << "a second tap does nothing";
    // The spit clip takes 0.3 seconds, so the fly is only about 0.05 seconds into its half second
    // of speeding up.
    Seconds(0.35f);
    EXPECT_TRUE(fly->Arrive);
    EXPECT_LT(fly->MoveSpeed, 0.5f);
    // Another 0.6 seconds carries it past the end of the speed-up, where the speed must equal the
    // set value again.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(fly->MoveSpeed, 0.5f);
}

} // namespace
