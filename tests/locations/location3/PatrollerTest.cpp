// The samurai: his catch distance and the cases he never catches in, the catch and its reset, the
// front spot that stays on his edges, the lure to the coffee and his restores.

#include <gtest/gtest.h>

#include "core/interaction/EmptyObject.h"
#include "core/inventory/InventoryObject.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/Edge.h"
#include "core/movement/ToWindowMove.h"
#include "core/movement/Vertice.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "locations/location3/CoffeeGrinder.h"
#include "locations/location3/Patroller.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using InteractableObjects::Location3::CoffeeGrinder;
using InteractableObjects::Location3::Patroller;

// A test writes what differs from a plain samurai in `setup`, places the player with PlayerAt and
// steps. The patrol map and the fixture's `map` are separate, and a catch moves the player from
// the first to the second.
class PatrollerTest : public Location3Fixture
{
protected:
    // A samurai on a patrol map whose edges run towards smaller x (12 -> 8 -> 4 -> 0), started from
    // the saved fields that `setup` writes.
    template <class F>
    Patroller* MakeSamurai(F setup, float x = 6.0f, float loop = 1.0f)
    {
        // With these positions x = 12 - 4 * edge - 4 * t, so edge 1 at 0.6 lies at 5.6, and a
        // rising t means walking towards smaller x.
        patrol = MakeLineMap("Patrol", {12.0f, 8.0f, 4.0f, 0.0f});
        samuraiSkeleton = Skel("SamuraiSkeleton",
                               {{"01 - idle 2", 1.0f, true}, {"02 - walk", 1.0f, false, {{0.5f, "STEP"}}},
                                {"10 - turn around", 0.7f}, {"05 - attention", 0.5f}, {"06 - shoo girl", 0.5f},
                                {"07 - shoo cube", 0.5f, false, {{0.2f, "cube_afraid_start"}}},
                                {"03 - allergia", 0.5f}, {"04 - allergia loop", loop}});
        samuraiSounds = Sounds("SamuraiSounds");
        exit = AddInteractable<ToWindowMove>("Exit", 1, 0.0f);
        empty = AddInteractable<EmptyObject>("Empty", 0, 0.0f);
        dropped = engine::GameObject::Create("MagnetOnTheFloor");
        dropped->SetActive(false);
        auto* s = AddInteractable<Patroller>("Samurai", 1, 0.5f);
        s->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        samuraiSkeleton->GetTransform()->SetParent(s->GetTransform(), false);
        s->Animator = samuraiSkeleton;
        s->ElectroAnimator = Skel("Electro", {{"Turn on purple side", 0.5f}, {"Turn on red side", 0.5f}});
        s->MapToMoveOn = patrol;
        // The two arrays pair up by index and must have the same length: edge 2 at 0.99 is x 0.04,
        // edge 1 at 0.3 is x 6.8, and edge 0 at 0.5 is x 10.
        s->MoveEdges = engine::Array<int>::Of({2, 1, 0});
        s->MovePoints = engine::Array<float>::Of({0.99f, 0.3f, 0.5f});
        // Longer than the single waits of these tests, about 12 s at the most, so that he does not
        // set off from a stop while a check runs.
        s->IdleTime = 100.0f;
        s->MovementSpeed = 5.0f;
        s->SoundHelper = samuraiSounds;
        s->CurrentWindowMove = exit;
        s->Empty = empty;
        s->ObjectToSetActiveWhileDeactivating = dropped;
        s->MapToSwitchTo = map;
        s->EdgeToSetPlayerOn = map->EdgeAt(0);
        s->VerticeToSetPlayerOn = map->VerticeAt(0);
        s->EdgeTToSetPlayerOn = 0.25f;
        s->PlayerScale = {1.0f, 1.0f, 1.0f};
        // Called last before the first step, so a test's saved fields override the defaults above
        // and are what he starts from.
        setup(*s);
        samurai = s;
        E().Step();
        return s;
    }
    Patroller* MakeSamurai() { return MakeSamurai([](Patroller&) {}); }
    void PlayerAt(float x) { player->Transform->SetPosition({x, 0.0f, 0.0f}); }
    float X() const { return samurai->GetTransform()->position().x; }

    VerticeMovementMap* patrol = nullptr;
    engine::SkeletonAnimation* samuraiSkeleton = nullptr;
    SoundHelperObject* samuraiSounds = nullptr;
    ToWindowMove* exit = nullptr;
    EmptyObject* empty = nullptr;
    engine::GameObject* dropped = nullptr;
    Patroller* samurai = nullptr;
};

// The gap counts as positive in front of him, and both ends of the range 0 to 4 are outside it:
// 3.99 and 0.01 are caught, 4 and 0 are not.
TEST(PatrollerReach, OnlyStrictlyInsideFourUnitsInFront)
{
    const std::pair<float, bool> cases[] = {{3.99f, true}, {4.0f, false}, {0.0f, false}, {0.01f, true}, {-1.0f, false}};
    for (const auto& [g, caught] : cases)
        EXPECT_EQ(Patroller::InReach(g), caught) << g;
}

TEST_F(PatrollerTest, HeCatchesAPlayerCloseInFrontOfHimOnHisMapOnly)
{
    struct Case
    {
        const char* name;
        float gap;
        bool otherMap;
        bool noCatch;
        bool walkingOut;
        bool caught;
    };
    // The first three rows vary the gap alone. The last three use a gap of 2, well within reach,
    // and each turns on one reason not to catch, so a wrong result points to that reason.
    const Case cases[] = {{"in front", 3.99f, false, false, false, true},
                          {"at the limit", 4.0f, false, false, false, false},
                          {"behind", -1.0f, false, false, false, false},
                          {"another map", 2.0f, true, false, false, false},
                          {"on the trampoline", 2.0f, false, true, false, false},
                          {"walking out", 2.0f, false, false, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeSamurai();
        input->CurrentMap = c.otherMap ? map : patrol;
        samurai->CanCatchPlayer = !c.noCatch;
        Restore(exit, "_usedFaid", c.walkingOut);
        PlayerAt(X() - c.gap); // he looks towards smaller x
        // One step is all he gets, so a catch has to come at once, and a refused one must leave
        // both locks down.
        E().Step();
        EXPECT_EQ(samurai->CurrentStateID() == StateID::ObjectInteracted2, c.caught);
        EXPECT_EQ(input->GlobalBlocked, c.caught) << "no lock is left behind";
        EXPECT_EQ(input->DontContinue, c.caught);
        // The round ends in the middle of a catch, before he would release the locks himself; left
        // up, they would spoil the next row.
        input->GlobalBlocked = input->DontContinue = false;
        Restore(exit, "_usedFaid", false);
        // The next row makes a new samurai, and the old one would otherwise still be there to
        // catch the player.
        engine::Engine::Destroy(samurai->GetGameObject());
        E().Step();
    }
}

TEST_F(PatrollerTest, ACatchShoosThePlayerBackWithACheckpointAndTheFifthUnlocksTheAchievement)
{
    MakeSamurai();
    input->CurrentMap = patrol;
    for (int catchNo = 1; catchNo <= 5; ++catchNo)
    {
        SCOPED_TRACE(catchNo);
        PlayerAt(X() - 2.0f);
        // The catch before has moved the player to the other map, where he cannot be caught, so
        // each round puts him back.
        input->CurrentMap = patrol;
        const int before = PlayerCheckpoints();
        ASSERT_TRUE(StepFor([&] { return samurai->CurrentStateID() == StateID::ObjectInteracted2; }, 1.0));
        ASSERT_TRUE(StepFor([&] { return PlayerCheckpoints() > before; }, 12.0));
        EXPECT_FALSE(input->GlobalBlocked);
        EXPECT_FALSE(input->DontContinue);
        EXPECT_FALSE(exit->CantBeUsed);
        EXPECT_EQ(input->CurrentMap.Get(), map);
        EXPECT_NEAR(player->Transform->position().x, map->EdgeAt(0)->Line->GetPoint(0.25f).x, 1e-3f);
        EXPECT_EQ(samurai->CurrentEdge, 1);
        EXPECT_FLOAT_EQ(samurai->CurrentT, 0.6f);
        EXPECT_EQ(samurai->CurrentStateID(), StateID::ObjectInitial);
        // The text has a 3 in its name, but the line must come with the fifth catch and not
        // earlier.
        EXPECT_EQ(Logs().ContainsSubstring("SAMURAI_GUARDIAN_GOT_YOUR_ASS_3_TIMES_L3"), catchNo == 5);
        StepFor([&] { return !fader->InProgress(); }, 5.0);
    }
}

TEST_F(PatrollerTest, TheSpotInFrontOfHimStaysOnHisEdges)
{
    struct Case
    {
        int edge;
        float t;
        int directionToSet;
        int target;
        // The expected spot is 0.3 of an edge in front of him. From edge 1 at 0.9 that makes 1.2,
        // carried over to edge 2 at 0.2; from edge 1 at 0.1 backwards it makes -0.2, which is edge
        // 0 at 0.8. Past edge 2 at 0.9 and before edge 0 at 0.1 there is no further edge, so the
        // spot stops at t 1 and t 0.
        int spotEdge;
        float spotT;
    };
    // Facing smaller x (t rising) the spot lies ahead; facing larger x it lies behind in t.
    const Case cases[] = {{2, 0.9f, 1, 0, 2, 1.0f}, {0, 0.1f, -1, 2, 0, 0.0f}, {1, 0.9f, 1, 0, 2, 0.2f},
                          {1, 0.1f, -1, 2, 0, 0.8f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edge * 10 + c.t);
        MakeSamurai([&](Patroller& s) {
            s.CurrentEdge = c.edge;
            s.CurrentT = c.t;
            s.DirectionToSet = c.directionToSet;
            s.TargetPoint = c.target;
        });
        input->CurrentMap = patrol;
        PlayerAt(c.directionToSet > 0 ? X() - 2.0f : X() + 2.0f);
        E().Step();
        ASSERT_EQ(samurai->CurrentStateID(), StateID::ObjectInteracted2);
        StepSeconds(0.1);
        EXPECT_EQ(empty->ConnectedToEdge.Get(), patrol->EdgeAt(c.spotEdge));
        EXPECT_NEAR(empty->EdgeT, c.spotT, 1e-4f);
        // The catch is left to run out here, so that the locks are released and the fade is over
        // before he is destroyed.
        StepFor([&] { return !input->GlobalBlocked; }, 12.0);
        StepFor([&] { return !fader->InProgress(); }, 5.0);
        engine::Engine::Destroy(samurai->GetGameObject());
        E().Step();
    }
}

TEST_F(PatrollerTest, TheCoffeeStopsHimAtTheSpotAndHeSneezesOnTheLaterOfArrivalAndReadiness)
{
    // SingleAction(true) tells him that the coffee is ready. It comes once before he arrives and
    // once after, and the sneeze has to wait for whichever is later.
    for (bool readyFirst : {true, false})
    {
        SCOPED_TRACE(readyFirst);
        MakeSamurai(
            [](Patroller& s) {
                s.TargetPoint = 1;
                s.DirectionToSet = -1;
            },
            2.0f);
        samurai->SetTransition(Transition::ObjectInteracted3);
        EXPECT_EQ(Playing(samuraiSkeleton), "02 - walk");
        if (readyFirst)
            samurai->Fsm->CurrentState()->SingleAction(true);
        // The comparison is exact: he has to be set onto the spot on arrival, since a walk in
        // steps need not end on this very value.
        ASSERT_TRUE(StepFor([&] { return X() == Patroller::kCoffeeX; }, 3.0));
        EXPECT_FLOAT_EQ(samurai->GetTransform()->position().y, -7.236f);
        EXPECT_FLOAT_EQ(samurai->GetTransform()->position().z, -2.0f);
        if (!readyFirst)
        {
            EXPECT_EQ(Playing(samuraiSkeleton), "01 - idle 2");
            StepSeconds(0.5);
            EXPECT_EQ(Playing(samuraiSkeleton), "01 - idle 2") << "he waits for the coffee";
            samurai->Fsm->CurrentState()->SingleAction(true);
        }
        EXPECT_EQ(Playing(samuraiSkeleton), "03 - allergia");
        ASSERT_TRUE(StepFor([&] { return samurai->CurrentStateID() == StateID::ObjectInteracted4; }, 2.0));
        EXPECT_TRUE(Requested(samuraiSounds, "magnet_fall"));
        EXPECT_TRUE(dropped->ActiveSelf());
        engine::Engine::Destroy(samurai->GetGameObject());
        E().Step();
    }
}

TEST_F(PatrollerTest, SneezeRunsThatOverlapEachPlayAllThreeSneezes)
{
    // A loop pass of 1 s starts a new 8 s run every second.
    MakeSamurai([](Patroller& s) { s.CurrentTransition = Transition::ObjectInteracted4; }, 0.0f, 1.0f);
    EXPECT_EQ(samurai->CurrentStateID(), StateID::ObjectInteracted4);
    EXPECT_FLOAT_EQ(X(), Patroller::kCoffeeX);
    EXPECT_EQ(Playing(samuraiSkeleton), "04 - allergia loop");
    StepSeconds(12.05);
    const int total = Count(samuraiSounds, "sneezes_1") + Count(samuraiSounds, "sneezes_2") + Count(samuraiSounds, "sneezes_3");
    // Runs started at 1..12 s: each finished one gave three, the later ones their first one or two.
    EXPECT_GE(total, 3 * 4);
    for (const char* s : {"sneezes_1", "sneezes_2", "sneezes_3"})
        EXPECT_GT(Count(samuraiSounds, s), 0) << s;
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << testing::PrintToString(Logs().Texts(engine::LogLevel::Error));
}

TEST_F(PatrollerTest, ARestorePutsHimBackOnPatrolOrAtTheCoffeeSneezing)
{
    struct Case
    {
        Transition saved;
        StateID state;
        float x;
    };
    // 11 and 12 start again on patrol from the start spot (edge 1 at 0.6: x 8 - 0.6 * 4).
    const Case cases[] = {{Transition::ObjectInitial, StateID::ObjectInitial, 6.0f},
                          {Transition::ObjectInteracted1, StateID::ObjectInteracted1, -1.0f},
                          {Transition::ObjectInteracted2, StateID::ObjectInitial, 5.6f},
                          {Transition::ObjectInteracted3, StateID::ObjectInitial, 5.6f},
                          {Transition::ObjectInteracted4, StateID::ObjectInteracted4, Patroller::kCoffeeX}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.saved));
        MakeSamurai([&](Patroller& s) { s.CurrentTransition = c.saved; });
        EXPECT_EQ(samurai->CurrentStateID(), c.state);
        // A negative x in the table skips the position check.
        if (c.x >= 0.0f)
        {
            EXPECT_NEAR(X(), c.x, 1e-3f);
        }
        // The saved field follows the state he ended in, so the broken-off catch or lure does not
        // linger in it. The cast needs both enums to number these states alike.
        EXPECT_EQ(samurai->CurrentTransition, static_cast<Transition>(c.state));
        if (c.saved == Transition::ObjectInteracted4)
        {
            EXPECT_TRUE(dropped->ActiveSelf());
            EXPECT_FALSE(Requested(samuraiSounds, "sneezes_1") || Requested(samuraiSounds, "sneezes_2") ||
                         Requested(samuraiSounds, "sneezes_3"))
                << "the first sneezes wait for the end of the loop's pass";
        }
        engine::Engine::Destroy(samurai->GetGameObject());
        E().Step();
    }
}

TEST_F(PatrollerTest, APepperedGrinderSendsARestoredSamuraiBackToTheCoffee)
{
    auto* grinder = AddInteractable<CoffeeGrinder>("Grinder", 1, 0.8f);
    grinder->Animator = Skel("GrinderSkeleton", {{"idle", 1.0f}, {"idle_pepper", 1.0f}});
    grinder->CurrentTransition = Transition::ObjectInteracted1;
    Restore(grinder, "_pepperInside", true);
    MakeSamurai(
        [&](Patroller& s) {
            s.CurrentTransition = Transition::ObjectInteracted3;
            // Linked inside `setup`, so the grinder has its samurai before MakeSamurai takes the
            // first step.
            grinder->Patroller = &s;
        },
        2.0f);
    EXPECT_EQ(grinder->CurrentStateID(), StateID::ObjectInteracted3);
    // On his own he would go back to patrol from this saved state, as the restore test shows. The
    // grinder sends him to the coffee again, and from there he goes on to sneeze.
    ASSERT_TRUE(StepFor([&] { return samurai->CurrentStateID() == StateID::ObjectInteracted3; }, 1.0));
    ASSERT_TRUE(StepFor([&] { return samurai->CurrentStateID() == StateID::ObjectInteracted4; }, 10.0));
    EXPECT_FLOAT_EQ(X(), Patroller::kCoffeeX);
}

} // namespace
} // namespace location3_tests
