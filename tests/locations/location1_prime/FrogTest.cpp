/*
 * Plays the frog's pond in a headless scene: a clicked frog, a flower with five leaves, a fly on
 * curves and a second fly that runs from the pointer. MakePond builds flower, frog and leaves,
 * MakeFly then hooks a fly to that frog, and MakeRunner adds the pointer-shy one. Loaded games are
 * imitated by writing private fields with Put before the next frames run, so the order is build,
 * Put, Frames, check. The checks read current animations, petal alpha, sound counts, logs and
 * positions at chosen moments, so clip lengths and waiting times belong together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/InputController.h"
#include "core/movement/BezierSpline.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/Slot.h"
#include "locations/location1_prime/Flower.h"
#include "locations/location1_prime/Frog.h"
#include "locations/location1_prime/LotusLeaf.h"
#include "locations/location1_prime/NewFly.h"
#include "locations/location1_prime/RunningFly.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

class FrogTest : public PrimeFixture
{
protected:
    // A skeleton with the flower's five petal slots.
    engine::SkeletonAnimation* PetalSkeleton(engine::GameObject* on, const std::vector<StandInAnimation>& anims)
    {
        nlohmann::json doc = location_tests::StandInJson(anims);
        doc["bones"] = nlohmann::json::array({{{"name", "root"}}});
        doc["slots"] = nlohmann::json::array();
        // The names run from petal1 to petal5, the same names PetalAlpha looks up.
        for (int i = 1; i <= 5; ++i)
            doc["slots"].push_back({{"name", "petal" + std::to_string(i)}, {"bone", "root"}});
        auto* s = on->AddComponent<engine::SkeletonAnimation>();
        s->DataAsset = engine::SkeletonDataAsset::FromData(engine::SkeletonJson::Read(doc, on->Name(), on->Name() + ".json"));
        s->AnimationName = anims.front().name;
        s->Loop = true;
        s->Initialize(true);
        return s;
    }

    // Builds flower, frog and five leaves and points the fixture's fields at them. A second call
    // in the same test, as in the first test below, moves those fields to the new pond, so
    // pointers kept from the first one no longer match them. The leaf count and the taken flags
    // are written separately and are not checked against each other: for a load with leaves 1 and
    // 3 gone, pass 3 and {true, false, true, false, false}.
    void MakePond(int leafsLeft, std::vector<bool> taken = {})
    {
        engine::GameObject* f = engine::GameObject::Create("Flower");
        // The flower stays inactive while its saved fields, frog and leaves are set, and is
        // switched on in the last line, so it first becomes active with everything in place.
        f->SetActive(false);
        flower = f->AddComponent<Location1_::Flower>();
        flower->Animator = PetalSkeleton(f, {A("01 - flower_closed", 1.0f, true), A("02 - flower_opening", 0.5f),
                                             A("03 - flower_open_idle_all", 1.0f, true), A("08 - flower_open_no_leafs", 0.3f),
                                             A("09 - flower_open_idle_no_leafs", 1.0f, true),
                                             A("11 - little leafs after big", 0.3f)});
        flower->SeedsCollider = engine::GameObject::Create("Seeds")->AddComponent<engine::BoxCollider2D>();
        flower->SeedsCollider->SetEnabled(false);
        Put<int>(flower, "Flower", "_leafsCount", leafsLeft);
        if (!taken.empty())
        {
            // The loop reads five entries, so a non-empty list must have at least five. With an
            // empty list the field keeps the flower's own default.
            engine::Array<bool> t = engine::Array<bool>::New(5);
            for (size_t i = 0; i < 5; ++i)
                t[i] = taken[i];
            Put<engine::Array<bool>>(flower, "Flower", "_leafsTaken", t);
        }
        frog = AddInteractable<Location1_::Frog>("Frog", 1, 0.5f);
        frog->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        std::vector<StandInAnimation> anims = {A("01 - idle_beginning", 1.0f, true), A("02 - jump", 0.5f),
                                               A("03 - watching_the_fly", 1.0f, true), A("06 - going_sleep", 0.5f),
                                               A("06 - sleep", 1.0f, true)};
        // One eating clip for each leaf; the names must equal the AnimationName given to the
        // leaves further down.
        for (int i = 1; i <= 5; ++i)
            anims.push_back(A("04 - eating_leaf_" + std::to_string(i), 0.4f));
        for (const char* snap : {"05 - try_to_catch", "05 - try_to_catch2", "05 - try_to_catch3"})
            anims.push_back(A(snap, 0.4f));
        frog->Animator = Skel(frog->GetGameObject(), anims);
        frog->SoundHelper = Sounds("FrogSounds");
        frog->Flower = flower;
        flower->Leafs = engine::Array<engine::Handle<Location1_::LotusLeaf>>::New(5);
        for (int i = 0; i < 5; ++i)
        {
            auto* leaf = engine::GameObject::Create("LotusLeaf")->AddComponent<Location1_::LotusLeaf>();
            // The index counts from one while the array counts from zero: Leafs[1] has index 2 and
            // the clip "04 - eating_leaf_2".
            leaf->index = i + 1;
            leaf->Frog = frog;
            leaf->AnimationName = "04 - eating_leaf_" + std::to_string(i + 1);
            flower->Leafs[static_cast<size_t>(i)] = leaf;
        }
        f->SetActive(true);
    }

    // Takes a petal number from 1 to 5. The slot found is used without a null check, so another
    // number would crash the test instead of failing it.
    float PetalAlpha(int n) { return flower->Animator->GetSkeleton()->FindSlot("petal" + std::to_string(n))->color.a; }

    // Needs a frog from MakePond, because the frog is handed the fly at the end. Hops, directions
    // and wait flags are parallel arrays of the same length; a waits list shorter than the hops
    // counts as false for the rest.
    Location1_::NewFly* MakeFly(int hops, std::vector<bool> waits)
    {
        engine::GameObject* o = engine::GameObject::Create("Fly");
        o->SetActive(false);
        fly = o->AddComponent<Location1_::NewFly>();
        fly->Collider = o->AddComponent<engine::BoxCollider2D>();
        fly->Splines = engine::Array<engine::Handle<BezierSpline>>::New(static_cast<size_t>(hops));
        fly->Direction = engine::Array<bool>::New(static_cast<size_t>(hops));
        fly->EnableClick = engine::Array<bool>::New(static_cast<size_t>(hops));
        for (int i = 0; i < hops; ++i)
        {
            // Hop i runs from x = i to x = i + 1, both ends at height 0 and the two middle points
            // at height 1. Each hop therefore starts where the one before ended, and a fly about
            // to make hop 2 stands at x = 2, which the load test relies on.
            auto* curve = engine::GameObject::Create("Hop" + std::to_string(i))->AddComponent<BezierSpline>();
            curve->points = engine::Array<engine::Vector3>::Of(
                {engine::Vector3(float(i), 0, 0), engine::Vector3(float(i), 1, 0), engine::Vector3(float(i + 1), 1, 0),
                 engine::Vector3(float(i + 1), 0, 0)});
            fly->Splines[static_cast<size_t>(i)] = curve;
            fly->Direction[static_cast<size_t>(i)] = true;
            fly->EnableClick[static_cast<size_t>(i)] = static_cast<size_t>(i) < waits.size() && waits[static_cast<size_t>(i)];
        }
        fly->Leafs = flower ? flower->Leafs : engine::Array<engine::Handle<Location1_::LotusLeaf>>();
        frog->Fly = fly;
        o->SetActive(true);
        return fly;
    }

    Location1_::Flower* flower = nullptr;
    Location1_::Frog* frog = nullptr;
    Location1_::NewFly* fly = nullptr;
};

// The delay is read straight after the click, before a frame can shorten it, so the full range
// from 3 up to 7 applies. The second half builds a new pond and marks the frog as clicked before
// its first frame, which is how these tests imitate a load.
TEST_F(FrogTest, TheFirstSnapComesThreeToSevenSecondsAfterTheJumpAndTwoToSevenAfterALoad)
{
    MakePond(5);
    MakeFly(2, {true, false});
    frog->Active = true;
    Frames(2);
    frog->OnMouseClick();
    EXPECT_GE(frog->Delay(), 3.0f);
    EXPECT_LT(frog->Delay(), 7.0f);
    Seconds(1.3);
    EXPECT_EQ(Now(flower->Animator.Get()), "02 - flower_opening");

    MakePond(5);
    MakeFly(2, {true, false});
    Put<bool>(frog, "Frog", "_clicked", true);
    Frames(2);
    // Two frames have already run by now, so the lower limit leaves 0.05 s for the time they may
    // have taken off the delay.
    EXPECT_GE(frog->Delay(), 2.0f - 0.05f);
    EXPECT_LT(frog->Delay(), 7.0f);
    EXPECT_EQ(Now(frog->Animator.Get()), "03 - watching_the_fly");
}

// Leaf numbers and petal numbers differ: leaf 1 belongs to petal 3, leaf 2 to petal 1 and leaf 3
// to petal 2. The first part checks petals hidden from saved flags, the second one hidden by
// eating a leaf in play.
TEST_F(FrogTest, EachLeafTakesItsOwnPetalAlsoAfterALoad)
{
    MakePond(3, {true, false, true, false, false});
    Put<bool>(frog, "Frog", "_clicked", true);
    MakeFly(1, {true});
    Frames(2);
    EXPECT_FALSE(flower->Leafs[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(flower->Leafs[2]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(PetalAlpha(3), 0.0f) << "leaf 1";
    EXPECT_EQ(PetalAlpha(2), 0.0f) << "leaf 3";
    for (int petal : {1, 4, 5})
        EXPECT_EQ(PetalAlpha(petal), 1.0f) << petal;
    flower->Leafs[1]->OnInteract();
    // 0.35 s is still inside the 0.4 s eating clip, so the frog must still show it while the petal
    // has already vanished.
    Seconds(0.35);
    EXPECT_EQ(PetalAlpha(1), 0.0f) << "leaf 2";
    EXPECT_EQ(Now(frog->Animator.Get()), "04 - eating_leaf_2");
}

// Follows one timeline from the bite. The eating clip ends at 0.4 s, so at 0.45 s the frog is
// falling asleep and has not burped; at 0.95 s, just past 0.4 + 0.5, the burp has sounded once; at
// 1.15 s the 0.5 s falling-asleep clip has given way to the sleep loop.
TEST_F(FrogTest, TheLastLeafPutsTheFrogToSleepWithABurpHalfASecondLater)
{
    MakePond(1, {true, true, true, true, false});
    Put<bool>(frog, "Frog", "_clicked", true);
    MakeFly(1, {true});
    Frames(2);
    flower->Leafs[4]->OnInteract();
    Seconds(0.45);
    EXPECT_EQ(Now(frog->Animator.Get()), "06 - going_sleep");
    EXPECT_TRUE(frog->Sleeping());
    EXPECT_EQ(Count(frog->SoundHelper.Get(), "burping"), 0);
    Seconds(0.5);
    EXPECT_EQ(Count(frog->SoundHelper.Get(), "burping"), 1);
    EXPECT_TRUE(flower->SeedsCollider->IsEnabled());
    Seconds(0.2);
    EXPECT_EQ(Now(frog->Animator.Get()), "06 - sleep");
    // Eight seconds outlast the longest delay before a snap, which is under 7 s, so a snap still
    // pending would have shown up.
    Seconds(8.0);
    EXPECT_EQ(Count(frog->SoundHelper.Get(), "missed"), 0) << "no snapping in its sleep";
}

// One saved hop number, the wait flag given to the first two hops, and whether the restored fly
// should be waiting.
struct LoadCase
{
    const char* name;
    int step;
    bool waitsBefore;
    bool waiting;
};

class FlyLoadTest : public FrogTest, public ::testing::WithParamInterface<LoadCase>
{
};

// The flag that counts is the one of the hop before the saved step: step 1 looks back to hop 0 and
// step 2 to hop 1. At step 0 there is no earlier hop, so the fly does not wait although both flags
// are true.
TEST_P(FlyLoadTest, ARestoredFlyWaitsOnlyWhereItsLastHopEndedWithAWait)
{
    const LoadCase& p = GetParam();
    MakePond(5);
    Put<bool>(frog, "Frog", "_clicked", true);
    MakeFly(3, {p.waitsBefore, p.waitsBefore, false});
    // Written after MakeFly, which sets up the arrays, but before the first frame, so the fly
    // starts from this step.
    Put<int>(fly, "NewFly", "_currentStep", p.step);
    Frames(2);
    EXPECT_EQ(fly->Waiting(), p.waiting);
    if (p.step > 0 && p.step < 3)
    {
        EXPECT_NEAR(fly->GetTransform()->position().x, float(p.step), 0.1f) << "at the start of its next hop";
    }
}

INSTANTIATE_TEST_SUITE_P(Prime, FlyLoadTest,
                         ::testing::Values(LoadCase{"FirstHop", 0, true, false}, LoadCase{"AfterAWait", 1, true, true},
                                           LoadCase{"AfterALeaf", 2, false, false}),
                         [](const ::testing::TestParamInfo<LoadCase>& i) { return std::string(i.param.name); });

// Step 7 with two curves is out of range. The warning is counted after two frames, so a line
// repeated in each frame would fail the test.
TEST_F(FrogTest, ASavedHopPastTheCurvesLeavesTheFlyWithOneLine)
{
    MakePond(5);
    Put<bool>(frog, "Frog", "_clicked", true);
    MakeFly(2, {true, false});
    Put<int>(fly, "NewFly", "_currentStep", 7);
    Frames(2);
    EXPECT_TRUE(Logs().Contains("Location1_.NewFly: no hop 7 in the fly's curves; it stays"));
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 1u);
}

// The running fly, put in play as a save or the scene would (nothing in the game activates it).
class RunningFlyTest : public FrogTest
{
protected:
    // The runner is active on return, so a test sets speeds and distances before it lets the next
    // frame run. The target at (9, 4) is where the leaf test expects the fly to end up.
    Location1_::RunningFly* MakeRunner(engine::Vector3 at, engine::Vector3 centre)
    {
        engine::GameObject* o = engine::GameObject::Create("RunningFly");
        runner = o->AddComponent<Location1_::RunningFly>();
        runner->Transform = o->GetTransform();
        runner->Animator = Skel(o, {A("idle new", 1.0f, true)});
        o->GetTransform()->SetPosition(at);
        engine::GameObject* c = engine::GameObject::Create("Square");
        c->GetTransform()->SetPosition(centre);
        runner->Center = c->GetTransform();
        engine::GameObject* target = engine::GameObject::Create("FlyOutTarget");
        target->GetTransform()->SetPosition(engine::Vector3(9.0f, 4.0f, 0.0f));
        runner->FlyOutTarget = target->GetTransform();
        runner->Active = true;
        return runner;
    }
    // The pointer's world point as the input controller saw it in the last frame.
    engine::Vector3 Cursor() const
    {
        const engine::Vector2 c = InputController::Instance()->CurrentCursorPosition;
        return engine::Vector3(c.x, c.y, 0.0f);
    }

    Location1_::RunningFly* runner = nullptr;
};

// Distances are along x, so a row decides the whole result through the inertia's x part. When
// capped is set, change is ignored.
struct FleeCase
{
    const char* name;
    float awayFromPointer; // the fly's distance to the pointer's right
    float squareLeft;      // the square's middle, left of the fly
    float acceleration;
    float startInertia; // to the right
    float change; // of the inertia, in units of acceleration x frame time
    bool capped;  // the inertia ends at the speed cap instead
};

class RunningFleeTest : public RunningFlyTest, public ::testing::WithParamInterface<FleeCase>
{
};

// The fly, its square and its limits are placed relative to the real cursor, and exactly one frame
// is run, so the inertia can be compared with a single acceleration step.
TEST_P(RunningFleeTest, TheFlyFleesThePointerAndBrakesAtItsSquaresEdgeOrWhenLeftAlone)
{
    const FleeCase& p = GetParam();
    // The controller needs frames to take in the pointer before Cursor is read.
    Frames(2);
    const engine::Vector3 c = Cursor();
    const engine::Vector3 at = c + engine::Vector3(p.awayFromPointer, 0.0f, 0.0f);
    MakeRunner(at, at - engine::Vector3(p.squareLeft, 0.0f, 0.0f));
    runner->DistanceForReaction = 1.0f;
    runner->MaximumDistance = 5.0f;
    runner->FlyAcceleration = p.acceleration;
    runner->FlyMaxSpeed = 0.2f;
    runner->Inertia = engine::Vector3(p.startInertia, 0.0f, 0.0f);
    Frames(1);
    // For a frame of 0.02 s and acceleration 2 a step is 0.04: fleeing from rest gives 0.04,
    // braking from 0.3 gives 0.26, and braking at the edge gives 0.3 - 3 x 0.04 = 0.18. With
    // acceleration 100 the step would be 2, so the cap of 0.2 applies.
    const float step = p.acceleration * engine::Time::deltaTime();
    const float expected = p.capped ? 0.2f : p.startInertia + p.change * step;
    EXPECT_NEAR(runner->Inertia.x, expected, 1e-4f);
    EXPECT_NEAR(runner->Inertia.y, 0.0f, 1e-6f);
    const engine::Vector3 now = runner->GetTransform()->position();
    // The inertia is the distance moved in a frame, added whole and not multiplied by the frame
    // time again. The depth ends at -5 although the fly was placed at the pointer's plane.
    EXPECT_NEAR(now.x, at.x + runner->Inertia.x, 1e-4f);
    EXPECT_FLOAT_EQ(now.z, -5.0f);
}

INSTANTIATE_TEST_SUITE_P(Prime, RunningFleeTest,
                         ::testing::Values(FleeCase{"Flees", 0.5f, 0.0f, 2.0f, 0.0f, 1.0f, false},
                                           FleeCase{"NeverFasterThanItsCap", 0.5f, 0.0f, 100.0f, 0.0f, 0.0f, true},
                                           FleeCase{"BrakesThreeTimesAtTheEdge", 0.5f, 4.8f, 2.0f, 0.3f, -3.0f, false},
                                           FleeCase{"BrakesWhenThePointerIsFar", 3.0f, 0.0f, 2.0f, 0.3f, -1.0f, false}),
                         [](const ::testing::TestParamInfo<FleeCase>& i) { return std::string(i.param.name); });

// eaten says whether the touch counts; gone says whether the fly is switched off afterwards
// instead of returning.
struct LeafCase
{
    const char* name;
    int eatenBefore;
    bool frogSnapping;
    bool eaten;
    bool gone;
};

class RunningLeafTest : public RunningFlyTest, public ::testing::WithParamInterface<LeafCase>
{
};

// Calls the trigger handler by hand with a collider put on the first leaf, so no physics contact
// is needed. The result depends on the runner's own collision count: 4 before the touch makes this
// leaf the fifth, and the fly disappears.
TEST_P(RunningLeafTest, ALeafTouchedMakesTheFrogEatItThenTheFlyComesBackOrGoesAfterTheFifth)
{
    const LeafCase& p = GetParam();
    MakePond(5 - p.eatenBefore);
    Put<bool>(frog, "Frog", "_clicked", true);
    Frames(2);
    MakeRunner(engine::Vector3(-3.0f, 3.0f, 0.0f), engine::Vector3(0.0f, 0.0f, 0.0f));
    runner->FlyOutSpeed = 2.0f;
    // A reaction distance of zero keeps the pointer from disturbing the flight out.
    runner->DistanceForReaction = 0.0f;
    Put<int>(runner, "RunningFly", "_collisions", p.eatenBefore);
    // While the frog is in a fake catch the touch is refused: the leaf stays, the count does not
    // rise and the fly stays active.
    frog->FakeCatch = p.frogSnapping;
    Location1_::LotusLeaf* leaf = flower->Leafs[0].Get();
    runner->OnTriggerStay2D(leaf->GetGameObject()->AddComponent<engine::BoxCollider2D>());
    EXPECT_EQ(!leaf->GetGameObject()->ActiveSelf(), p.eaten);
    EXPECT_EQ(Get<int>(runner, "RunningFly", "_collisions"), p.eatenBefore + (p.eaten ? 1 : 0));
    EXPECT_EQ(runner->Active, !p.eaten) << "a fly that ate stops reacting until it is back";
    // The way from (-3, 3) to (9, 4) is about 12 units, yet 0.6 s is enough at a FlyOutSpeed of 2,
    // so that speed cannot be units per second.
    Seconds(0.6);
    if (p.gone)
    {
        EXPECT_FALSE(runner->GetGameObject()->ActiveSelf());
        return;
    }
    EXPECT_TRUE(runner->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(runner->Active);
    if (p.eaten)
    {
        EXPECT_NEAR(runner->GetTransform()->position().x, 9.0f, 1e-3f) << "flown out to its target";
        EXPECT_NEAR(runner->GetTransform()->position().y, 4.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Prime, RunningLeafTest,
                         ::testing::Values(LeafCase{"FirstLeaf", 0, false, true, false},
                                           LeafCase{"FifthLeaf", 4, false, true, true},
                                           LeafCase{"WhileTheFrogSnaps", 0, true, false, false}),
                         [](const ::testing::TestParamInfo<LeafCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace prime_tests
