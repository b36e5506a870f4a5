/*
 * Checks a parrot that moves one stage further when the player stands on the stage's map position,
 * flies that stage's spline, and ends by sending its owner towards the ship. Make builds the ship,
 * the owner and the parrot, links them, writes the saved stage and activates the parrot last, so a
 * test calls it before touching the fields. StandAt then places the player and runs one frame, in
 * which the parrot can answer. The later tests cover restoring a saved stage, with its limits and
 * facing, and the owner's fall when the ship is on its left side.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "core/movement/BezierSpline.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location4/Parrot.h"
#include "locations/location4/RoundShouldered.h"
#include "locations/location4/Ship.h"
#include "tests/locations/location4/Location4Fixture.h"

using engine::GameObject;
using location4::Parrot;

namespace
{

class ParrotTest : public location4_tests::Location4Fixture
{
protected:
    // A straight spline from x0 to x1.
    BezierSpline* Line(float x0, float x1)
    {
        // The inner control points sit at the thirds of the way, which makes a cubic Bezier run
        // evenly in its parameter: Line(0, 10) gets x = 0, 3.33, 6.67 and 10, so half the
        // parameter is x = 5. Tests that turn a share of the flight time into a share of the
        // spline rest on this.
        auto* s = GameObject::Create("Spline")->AddComponent<BezierSpline>();
        s->points = engine::Array<engine::Vector3>::Of(
            {{x0, 5.0f, 0.0f}, {x0 + (x1 - x0) / 3.0f, 5.0f, 0.0f}, {x0 + 2.0f * (x1 - x0) / 3.0f, 5.0f, 0.0f}, {x1, 5.0f, 0.0f}});
        s->modes = engine::Array<BezierControlPointMode>::New(2);
        return s;
    }
    // `saved` is the stage the parrot restores when it is activated, and `right` is the side the
    // ship is on, which decides whether the owner's jump ends aboard or in the water.
    void Make(int saved = 0, bool right = true)
    {
        ship = AddInteractable<location4::Ship>("Ship", 1, 0.5f);
        ship->CurrentlyRight = right;
        ship->Animator = Skeleton("ShipSkeleton", {{"idle_right", 2.0f, true}, {"pirate_catch_right", 1.0f}});
        owner = AddInteractable<location4::RoundShouldered>("RoundShouldered", 1, 0.5f);
        owner->Ship = ship;
        owner->Collider = owner->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        owner->Animator = Skeleton("OwnerSkeleton", {{"idle", 1.0f}, {"idle2", 1.0f}, {"jump_submarine", 1.0f},
                                                     {"jump_water", 1.0f}, {"back", 1.0f}});
        owner->ShipAnimator = Skeleton("OwnerAboard", {{"boat_in", 1.0f}, {"boat_idle", 2.0f, true}});
        // Frozen at the start, so the aboard clips do not run while the owner is still ashore.
        owner->ShipAnimator->TimeScale = 0.0f;
        GameObject* o = GameObject::Create("Parrot");
        // Kept inactive until the links, the stage arrays and the saved position are in place.
        // Activating it earlier would let it start with empty arrays and without the saved stage.
        o->SetActive(false);
        parrot = o->AddComponent<Parrot>();
        parrot->Transform = o->GetTransform();
        parrot->Animator = Skeleton("ParrotSkeleton", {{"idle", 1.0f}, {"idle2", 1.0f}, {"turn", 0.66f},
                                                       {"idle_to_fly", 0.5f}, {"fly_cycle", 1.0f}, {"fly_to_idle", 0.5f}});
        parrot->Pirate = owner;
        owner->Parrot = parrot;
        parrot->CheckPositions = engine::Array<std::shared_ptr<Parrot::ParrotCheckPosition>>::New(4);
        parrot->Splines = engine::Array<engine::Handle<BezierSpline>>::New(4);
        parrot->RotateBeforeFly = engine::Array<bool>::New(4);
        for (size_t i = 0; i < 4; ++i)
        {
            auto c = std::make_shared<Parrot::ParrotCheckPosition>();
            c->Map = map;
            c->Edge = 0;
            // The four positions are 0.25, 0.5, 0.75 and 1.0 on edge 0, and spline i runs from x =
            // 10i to 10(i + 1). Stage n therefore ends at x = 10n, the number the tests compare
            // with.
            c->EdgeT = 0.25f * static_cast<float>(i + 1);
            parrot->CheckPositions[i] = c;
            parrot->Splines[i] = Line(10.0f * static_cast<float>(i), 10.0f * static_cast<float>(i + 1));
        }
        // Leads from the end of the fourth spline, x = 40, back to the start of the first.
        parrot->ReturnSpline = Line(40.0f, 0.0f);
        SetSaved(parrot, "CurrentPosition", saved);
        o->SetActive(true);
        Frames(1);
    }
    void StandAt(float t)
    {
        // Puts the player there directly, without a walk, so the player's state is unchanged. The
        // frame afterwards is what lets the parrot see the new place.
        map->CurrentPlayerEdge = 0;
        map->PlayerCurrentT = t;
        Frames(1);
    }

    // Null until Make has run.
    location4::Ship* ship = nullptr;
    location4::RoundShouldered* owner = nullptr;
    Parrot* parrot = nullptr;
};

TEST_F(ParrotTest, OnlyTheExactCheckPositionStartsAStageAndTheParrotFliesItsSpline)
{
    Make();
    // Misses the first position by 0.0001, which shows that the match has no such tolerance. 0.25f
    // can be hit because Make computes the same float.
    StandAt(0.2501f);
    EXPECT_EQ(parrot->CurrentPosition, 0);
    StandAt(0.25f);
    EXPECT_EQ(parrot->CurrentPosition, 1);
    EXPECT_TRUE(parrot->Moving());
    StandAt(0.5f);
    EXPECT_EQ(parrot->CurrentPosition, 1) << "one flight at a time";
    // Steps off 0.5 before the flight ends. Left there, the player would be standing on the second
    // position when the parrot lands, and the next stage could start and spoil the check at x =
    // 10.
    StandAt(0.3f);
    Seconds(3.5);
    EXPECT_FALSE(parrot->Moving());
    EXPECT_NEAR(parrot->Transform->position().x, 10.0f, 1e-3f);
}

TEST_F(ParrotTest, AStageWaitsForTheWalkToEndSoTheArrivalCheckpointFindsTheParrotWaiting)
{
    Make();
    // Still walking onto the point (held in the walk): no stage yet.
    ForcePlayer(Transition::PlayerMove);
    // Keeps the state machine in the walk, so the player can be on the exact position for several
    // frames without coming to rest.
    player->CanSwitch = false;
    StandAt(0.25f);
    Frames(2);
    ASSERT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    EXPECT_EQ(parrot->CurrentPosition, 0);
    // Coming to rest takes the checkpoint before the parrot answers.
    player->CanSwitch = true;
    // Counted before the change of state, so the checks can show the order: the checkpoint is
    // taken within ForcePlayer while the stage is still 0, and only the next frame raises it to 1.
    // A save made at that checkpoint thus holds the parrot still waiting.
    const int before = PlayerCheckpoints();
    ForcePlayer(Transition::PlayerIdle);
    EXPECT_EQ(PlayerCheckpoints(), before + 1);
    EXPECT_EQ(parrot->CurrentPosition, 0);
    Frames(1);
    EXPECT_EQ(parrot->CurrentPosition, 1);
    EXPECT_TRUE(parrot->Moving());
}

TEST_F(ParrotTest, TurningAboutFlipsTheFacingWithoutMovingTheBirdBelowIt)
{
    Make(1);
    parrot->RotateBeforeFly[1] = true;
    GameObject* bird = GameObject::Create("Bird");
    bird->GetTransform()->SetParent(parrot->GetTransform());
    bird->GetTransform()->SetPosition({10.0f, 5.0f, 0.0f});
    // Flight now moves the child, while the facing is flipped on the parrot's own object. The test
    // can then read the mirrored scale from the parent and the position from the bird.
    parrot->Transform = bird->GetTransform();
    StandAt(0.5f);
    Seconds(0.8); // past the turn, before the take-off ends
    EXPECT_FLOAT_EQ(parrot->GetTransform()->localScale().x, -1.0f);
    EXPECT_NEAR(bird->GetTransform()->position().x, 10.0f, 1e-3f);
    Seconds(3.0);
    EXPECT_NEAR(bird->GetTransform()->position().x, 20.0f, 1e-3f) << "flown to stage 2's end";
}

TEST_F(ParrotTest, TheLastStageIsSlowAndTheOwnerJumpsAtNinetyPercent)
{
    Make(3);
    EXPECT_NEAR(parrot->Transform->position().x, 30.0f, 1e-3f) << "restored at the third stage's end";
    StandAt(1.0f);
    EXPECT_EQ(parrot->CurrentPosition, 4);
    // Turn 0.66 s, take-off 0.5 s, then 5 s along the spline.
    Seconds(1.16 + 4.4);
    EXPECT_NE(Current(owner->Animator.Get()), "jump_submarine");
    Seconds(0.2);
    EXPECT_EQ(Current(owner->Animator.Get()), "jump_submarine");
    EXPECT_FALSE(owner->Usable) << "no talk may replace the jump";
    // The jump clip lasts one second and began just before the last check, so it has ended by now
    // and the owner counts as aboard.
    Seconds(1.0);
    EXPECT_TRUE(owner->IsAboard());
    Seconds(3.2);
    EXPECT_EQ(ship->Dropped(), 1);
}

// One saved stage, the stage expected after activation, and whether the log must mention the saved
// value.
struct RestoreCase
{
    int saved;
    int restored;
    bool warned;
};

class ParrotRestoreTable : public ParrotTest, public testing::WithParamInterface<RestoreCase>
{
};

TEST_P(ParrotRestoreTable, ASavedPositionIsKeptWithinItsStages)
{
    Make(GetParam().saved);
    EXPECT_EQ(parrot->CurrentPosition, GetParam().restored);
    EXPECT_EQ(_log->ContainsSubstring("saved CurrentPosition"), GetParam().warned);
}

TEST_F(ParrotTest, ARestoredParrotFacesAsAfterTheStagesItFlew)
{
    // Stages 2 and 3 turn first: after stage 2 it faces back, after stage 3 forward again. The
    // restore may already have brought the scale back, flipped or not.
    for (const auto& [saved, scaleBefore, mirrored] : {std::tuple{2, 1.0f, true}, std::tuple{2, -1.0f, true},
                                                        std::tuple{3, -1.0f, false}, std::tuple{1, -1.0f, false}})
    {
        GameObject* o = GameObject::Create("RestoredParrot");
        o->SetActive(false);
        auto* p = o->AddComponent<Parrot>();
        p->Splines = engine::Array<engine::Handle<BezierSpline>>::New(4);
        // Entry i belongs to stage i + 1, and the facing follows from the number of turns among
        // the stages already flown. Saved 2 covers {false, true}, one turn, so the scale is -1;
        // saved 3 covers two turns, which cancel out; saved 1 covers none.
        p->RotateBeforeFly = engine::Array<bool>::Of({false, true, true, false});
        for (size_t i = 0; i < 4; ++i)
            p->Splines[i] = Line(0.0f, 1.0f);
        o->GetTransform()->SetLocalScale({scaleBefore, 1.0f, 1.0f});
        SetSaved(p, "CurrentPosition", saved);
        o->SetActive(true);
        Frames(1);
        EXPECT_FLOAT_EQ(o->GetTransform()->localScale().x, mirrored ? -1.0f : 1.0f) << saved << " from " << scaleBefore;
    }
}

// Stages 0 to 4 are accepted without a warning, but 4 comes back as 3, so the parrot waits again
// before its last flight. Values outside that range are clamped and logged: 9 becomes 3 and -2
// becomes 0.
INSTANTIATE_TEST_SUITE_P(Saves, ParrotRestoreTable,
                         testing::Values(RestoreCase{0, 0, false}, RestoreCase{2, 2, false}, RestoreCase{4, 3, false},
                                         RestoreCase{9, 3, true}, RestoreCase{-2, 0, true}));

TEST_F(ParrotTest, WithTheShipLeftTheOwnerFallsIntoTheWaterAndClimbsBack)
{
    Make(3, false);
    // Called directly to skip the flight, since only the owner's side is of interest here.
    owner->BirdArrive();
    EXPECT_EQ(Current(owner->Animator.Get()), "jump_water");
    // This wait covers the one-second jump and the time in the water; the next one covers the
    // one-second climb, after which the owner can be used again.
    Seconds(3.1);
    EXPECT_EQ(Current(owner->Animator.Get()), "back");
    EXPECT_FALSE(owner->IsAboard());
    Seconds(1.05);
    EXPECT_TRUE(owner->Usable);
    EXPECT_TRUE(_log->Contains("Unlocking Achievement PIRATE_GOT_INTO_WATER_L4"));
}

} // namespace
