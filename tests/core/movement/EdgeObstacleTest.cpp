/*
 * Tests obstacles that watch one edge of the map and turn the player back when she crosses a
 * trigger point in the blocked direction, along with a helper that makes a vertice restable again.
 * Each test sets an obstacle's public fields, starts a walk with SetTarget and steps until the
 * player or the obstacle settles. Results are read from the map's record of the player, the edge's
 * move type and the broadcast animation keys.
 */
#include <gtest/gtest.h>

#include "core/character/PlayerStates.h"
#include "core/movement/EdgeObstacleDelayed.h"
#include "core/movement/VerticeStayHelper.h"
#include "tests/core/support/GameplayFixture.h"
#include "tests/support/EventProbe.h"

using engine::GameObject;

namespace
{

class EdgeObstacleTest : public GameplayFixture
{
protected:
    int Count(const std::string& key) const
    {
        auto b = Broadcasts();
        return static_cast<int>(std::count(b.begin(), b.end(), key));
    }
};

TEST_F(EdgeObstacleTest, WalkingPastThePointReactsOnceThenWalksBack)
{
    auto* o = GameObject::Create("Obstacle")->AddComponent<EdgeObstacle>();
    o->MapToWatch = map;
    o->EdgeToWatch = 0;
    o->EdgeTToSetDirection = 0.4f;
    o->Direction = 1.0f;
    o->AnimationToPlayOnReturn = "scared";
    int faced = 0;
    o->OnPlayerFacedObstacle.Add([&] { ++faced; });
    testing_support::EventProbe delayed(o->DelayStartAction);
    // The target is the far end of edge 1, so the walk has to cross t 0.4 on edge 0. Without an
    // obstacle in the way it would end at vertice 2, as the next test shows.
    player->SetTarget(1, 1.0f);
    ASSERT_TRUE(E().StepUntil([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 600));
    EXPECT_EQ(Count("scared"), 1);
    EXPECT_EQ(delayed.leaving, 1);
    EXPECT_EQ(delayed.staying, 1);
    // The facing event may fire again while she is being turned back, but the animation key is
    // broadcast only once.
    EXPECT_GE(faced, 2);
    EXPECT_EQ(map->CurrentPlayerEdge, 0);
    EXPECT_NEAR(map->PlayerCurrentT, 0.0f, 1e-4);
    EXPECT_EQ(map->CurrentPlayerVertice, 0);
}

TEST_F(EdgeObstacleTest, WalkingTheOtherWayThroughTheStretchDoesNothing)
{
    auto* o = GameObject::Create("Obstacle")->AddComponent<EdgeObstacle>();
    o->MapToWatch = map;
    o->EdgeToWatch = 0;
    o->EdgeTToSetDirection = 0.4f;
    o->Direction = -1.0f; // blocks walking towards t 0
    player->SetTarget(1, 1.0f);
    ASSERT_TRUE(E().StepUntil([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 600));
    EXPECT_EQ(map->CurrentPlayerVertice, 2);
}

TEST_F(EdgeObstacleTest, TheDelayedObstacleReactsThenDrawsANewTriggerPoint)
{
    auto* o = GameObject::Create("Guard")->AddComponent<EdgeObstacleDelayed>();
    o->MapToWatch = map;
    o->EdgeToWatch = 0;
    o->Edge = map->EdgeAt(0);
    o->EdgeTToSetDirection = 0.2f;
    o->EdgeTForInvisible = 0.9f;
    o->Direction = 1.0f;
    o->DelayBefore = 0.2f;
    o->MoveTypeAfter = MoveTypes::Sneak;
    o->AnimationToPlayOnReturn = "fear";
    E().Step();
    player->SetTarget(1, 1.0f);
    // Two waits are needed: the first for the delay to begin when she crosses the trigger, the
    // second for the whole reaction to run out.
    ASSERT_TRUE(E().StepUntil([&] { return o->DelayInProcess(); }, 600));
    ASSERT_TRUE(E().StepUntil([&] { return !o->DelayInProcess(); }, 1200));
    EXPECT_EQ(Count("fear"), 1);
    // The trigger began at 0.2, outside the range 0.3 to 0.45, so passing both checks proves that
    // a new point was drawn.
    EXPECT_GE(o->EdgeTToSetDirection, 0.3f);
    EXPECT_LE(o->EdgeTToSetDirection, 0.45f);
    EXPECT_EQ(map->EdgeAt(0)->MoveType, MoveTypes::Long) << "the edge's kind is restored";
    EXPECT_FALSE(input->Blocked);
}

TEST_F(EdgeObstacleTest, ChangeMoveWaitsUntilThePlayerLeavesTheEdge)
{
    auto* o = GameObject::Create("Guard")->AddComponent<EdgeObstacleDelayed>();
    o->MapToWatch = map;
    o->EdgeToWatch = 0;
    o->Edge = map->EdgeAt(0);
    o->EdgeTToSetDirection = 2.0f; // never triggers
    o->EdgeTForInvisible = 3.0f;
    // Standing at t 0.5 keeps the player on the edge, so the requested move type and speed are
    // held back. At t 1.0 she counts as having left, and the next frame applies them.
    map->PlayerCurrentT = 0.5f;
    o->ChangeMove(MoveTypes::Ladder, 0.5f);
    E().Step();
    EXPECT_EQ(map->EdgeAt(0)->MoveType, MoveTypes::Long);
    map->PlayerCurrentT = 1.0f;
    E().Step();
    EXPECT_EQ(map->EdgeAt(0)->MoveType, MoveTypes::Ladder);
    EXPECT_FLOAT_EQ(map->EdgeAt(0)->MovementSpeed, 0.5f);
}

TEST_F(EdgeObstacleTest, AStayHelperReallowsRestingFourSecondsAfterTheScreenIsShown)
{
    Vertice* v = map->VerticeAt(2);
    auto* helper = v->GetGameObject()->AddComponent<VerticeStayHelper>();
    E().Step();
    // The flag is cleared before the object goes off and on again, so only the wait that follows
    // the screen being shown can set it. At 3.9 s it is still false, at 4.1 s it is true.
    v->CanStayOn = false;
    v->GetGameObject()->SetActive(false);
    v->GetGameObject()->SetActive(true);
    E().AdvanceTime(3.9);
    EXPECT_FALSE(v->CanStayOn);
    E().AdvanceTime(0.2);
    EXPECT_TRUE(v->CanStayOn);
    (void)helper;
}

} // namespace
