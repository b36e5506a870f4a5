// The fog that sends walkers back, the logs only the cube head breaks, and the umbrella.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/effects/MaskEffect.h"
#include "core/movement/BezierSpline.h"
#include "core/movement/Vertice.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "locations/location6/Fog.h"
#include "locations/location6/Log.h"
#include "locations/location6/SaveHelper62.h"
#include "locations/location6/SaveHelper63.h"
#include "locations/location6/Umbrella.h"
#include "tests/locations/location6/Location6Fixture.h"

namespace location6_tests
{
namespace
{

using location6::Fog;

class FogTest : public Location6Fixture
{
protected:
    // The spline runs from x = -1 to x = -4, and the run-back test measures against those two
    // ends. The frame stepped last comes after every field is filled, so callers get a fog that
    // has already had one frame with its map, particles and spline.
    Fog* MakeFog()
    {
        Fog* f = AddInteractable<Fog>("Fog", 0, 0.9f, false);
        f->MapToCheck = map;
        particles = f->GetGameObject()->AddComponent<engine::ParticleSystem>();
        f->FogSystem = particles;
        auto* splineObject = engine::GameObject::Create("RunBack");
        auto* spline = splineObject->AddComponent<BezierSpline>();
        spline->points = engine::Array<engine::Vector3>::Of({{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}});
        f->Spline = spline;
        f->ForDisable1 = map->EdgeAt(1);
        E().Step();
        return f;
    }
    // The mask goes on the body of the form being played, so a test that wants the cube must call
    // BecomeCube first. An EffectLast of 1000 is far beyond the time these tests step, so the mask
    // cannot expire by itself in the middle of a walk.
    void WearMask()
    {
        helper = engine::GameObject::Create("Helper")->AddComponent<SaveHelper63>();
        PlayerShell* body = player->CurrentPlayerState() == PlayerState::CubeHead ? static_cast<PlayerShell*>(cube)
                                                                                  : static_cast<PlayerShell*>(girl);
        mask = body->GetGameObject()->AddComponent<MaskEffect>();
        mask->EffectLast = 1000.0f;
        mask->SaveHelper = helper;
        E().Step();
        effects->InstantlyAddEffect(mask);
        E().Step();
    }
    // Walks along edge 0 towards vertex 1; true when the fog turned the player back.
    bool WalkIn()
    {
        player->SetTarget(0, 1.0f);
        // The body is looked up again on each check. A false result costs the full four simulated
        // seconds, because it means the "fog" animation never showed up.
        return StepFor([&] { return Playing(Body()) == "fog"; }, 4.0);
    }
    // Reads the state at each call, so it keeps following the player after BecomeCube. Both
    // branches are cast because the conditional operator needs one common type.
    PlayerShell* Body() const
    {
        return player->CurrentPlayerState() == PlayerState::CubeHead ? static_cast<PlayerShell*>(cube)
                                                                       : static_cast<PlayerShell*>(girl);
    }
    // Counts whole log lines that match exactly, so a repeated unlock shows up as 2. The
    // const_cast only lets this const helper reach Logs().
    size_t Unlocks() const
    {
        auto texts = const_cast<FogTest*>(this)->Logs().Texts();
        return static_cast<size_t>(
            std::count(texts.begin(), texts.end(), "Unlocking Achievement ENTERED_SMOKE_5_TIMES_L6"));
    }

    engine::ParticleSystem* particles = nullptr;
    SaveHelper63* helper = nullptr;
    // Null until WearMask runs. The loops that call TearDown and SetUp by hand do not reset it, so
    // it may be read only in a round that called WearMask.
    MaskEffect* mask = nullptr;
};

TEST_F(FogTest, OnlyTheMaskedGirlWithTheGasMaskPasses)
{
    struct Case
    {
        bool cube;
        bool masked;
        bool gasMask;
        bool passes;
    };
    // Only the first row has everything: the girl, a mask and the item. The next two each take one
    // thing away from her, and the last two show that the cube is turned back even with both.
    const Case cases[] = {{false, true, true, true},   {false, true, false, false}, {false, false, true, false},
                          {true, true, true, false},   {true, false, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cube << c.masked << c.gasMask);
        // The framework has already called SetUp once and will call TearDown after the test.
        // Tearing down first and setting up second keeps those calls paired while each row gets a
        // fresh world.
        TearDown();
        SetUp();
        if (c.cube)
            BecomeCube();
        MakeFog();
        if (c.masked)
            WearMask();
        if (c.gasMask)
            GiveItem("GasMask");
        // Gives the fog a frame to notice the mask and the item before its colour is read. The
        // alpha is then compared exactly, so any value other than 0.2 counts as not thinned.
        E().Step();
        EXPECT_EQ(particles->startColor().a == 0.2f, c.passes) << "thinned only for the one who passes";
        EXPECT_EQ(WalkIn(), !c.passes);
        // Without this guard, an unmasked row would read a pointer left over from an earlier row.
        if (c.masked)
        {
            EXPECT_EQ(mask->EffectDuration, 0.0f) << "a worn mask does not run out by the fog";
        }
    }
}

TEST_F(FogTest, TheRunBackTurnsThenCarriesThePlayerAlongTheSplineByForm)
{
    for (bool asCube : {false, true})
    {
        SCOPED_TRACE(asCube);
        TearDown();
        SetUp();
        if (asCube)
            BecomeCube();
        MakeFog();
        ASSERT_TRUE(WalkIn());
        // Both durations below count from the frame in which the "fog" animation is first seen, so
        // the second one is the turn plus the run.
        const double t0 = engine::Time::timeAsDouble();
        // The spline's first point is at x = -1, so crossing -0.99 marks the end of the turn and
        // the start of the run.
        ASSERT_TRUE(StepFor([&] { return player->GetTransform()->position().x < -0.99f; }, 1.0));
        EXPECT_NEAR(engine::Time::timeAsDouble() - t0, Fog::TurnTime(asCube), 0.04);
        // A z angle back under half a degree is taken as the end of the run. By then the body must
        // be at the last spline point, x = -4, and the map must have the player at the start of
        // the edge.
        ASSERT_TRUE(StepFor([&] { return player->GetTransform()->eulerAngles().z < 0.5f; }, 3.0));
        EXPECT_NEAR(engine::Time::timeAsDouble() - t0, Fog::TurnTime(asCube) + Fog::RunTime(asCube), 0.05);
        EXPECT_NEAR(player->GetTransform()->position().x, -4.0f, 1e-3f);
        EXPECT_FLOAT_EQ(map->PlayerCurrentT, 0.0f);
    }
}

TEST_F(FogTest, TheFifthRunBackUnlocksTheAchievementOnce)
{
    MakeFog();
    // Six rounds are needed: the fourth must still count 0, the fifth 1, and the sixth must stay
    // at 1 to show that the unlock does not repeat.
    for (int i = 1; i <= 6; ++i)
    {
        // Back at the start of edge 0 and idle again.
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 5.0));
        // The run back leaves the body at the far end of the spline. The transform and the map's
        // edge, vertex and t are reset together, or the next walk would start with the two
        // disagreeing.
        player->GetTransform()->SetPosition(map->VerticeAt(0)->GetTransform()->position());
        map->CurrentPlayerEdge = 0;
        map->CurrentPlayerVertice = 0;
        map->PlayerCurrentT = 0.0f;
        ASSERT_TRUE(WalkIn()) << i;
        EXPECT_EQ(Unlocks(), i >= 5 ? 1u : 0u) << i;
    }
}

TEST_F(FogTest, StandingPastTheLineOrOnAnotherEdgeDoesNotTriggerIt)
{
    MakeFog();
    // The fog needs both a walking player and its own edge. Here the position is far along edge 0
    // but the player is idle; below, t stays at 0.9 and the player walks, but on edge 1.
    map->CurrentPlayerEdge = 0;
    map->PlayerCurrentT = 0.9f;
    E().Step(10);
    EXPECT_NE(Playing(girl), "fog") << "idle, not walking";
    map->CurrentPlayerEdge = 1;
    player->SetTransitionForce(Transition::PlayerMove);
    E().Step(2);
    EXPECT_NE(Playing(girl), "fog");
}

TEST_F(FogTest, SwitchingIsBlockedOnTheFogsEdgesAndAllowedOffTheList)
{
    Fog* f = MakeFog();
    f->ForDisable2 = map->EdgeAt(0);
    struct Case
    {
        int edge;
        float t;
        bool allowed;
    };
    // Edge 1 is on the list through MakeFog and edge 0 through ForDisable2. Edge 1 is open at t =
    // 0.1 and blocked at 0.3, while edge 0 is blocked even at t = 0. Edge 7 is not listed and -1
    // is no edge at all, so both leave switching allowed.
    const Case cases[] = {{1, 0.1f, true}, {1, 0.3f, false}, {0, 0.0f, false}, {7, 0.5f, true}, {-1, 0.5f, true}};
    for (const Case& c : cases)
    {
        map->CurrentPlayerEdge = c.edge;
        map->PlayerCurrentT = c.t;
        E().Step();
        EXPECT_EQ(girl->Collider->IsEnabled(), c.allowed) << c.edge << " " << c.t;
        EXPECT_EQ(cube->Collider->IsEnabled(), c.allowed) << c.edge << " " << c.t;
    }
    // The last row leaves -1 on the map, so a real edge is put back before teardown.
    map->CurrentPlayerEdge = 0;
}

TEST_F(FogTest, LogsBreakOnlyForTheCubeAndARestoredStandingLogTakesItAgain)
{
    auto* freed = engine::GameObject::Create("Freed")->AddComponent<engine::BoxCollider2D>();
    freed->SetEnabled(false);
    auto* logSkeleton = Skeleton("LogSkeleton", {{"idle", 1.0f, true}, {"br1_cube_break", 1.0f}});
    auto* log = AddInteractable<location6::Log>("Log", 0, 0.5f, false);
    // Kept inactive while the fields are filled, so that the activation below sees the complete
    // state of a log saved in the middle of breaking: not usable and with its own collider off.
    log->GetGameObject()->SetActive(false);
    auto* own = log->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    own->SetEnabled(false);
    log->Animator = logSkeleton;
    log->AnimationID = "log_break";
    log->BranchAnimation = "br1_cube_break";
    log->ToEnable = engine::Array<engine::Handle<engine::Collider2D>>::Of({freed});
    log->Usable = false; // saved while breaking
    log->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_TRUE(log->Usable);
    EXPECT_TRUE(own->IsEnabled());
    log->OnUse();
    EXPECT_EQ(Playing(logSkeleton), "") << "the girl does nothing";
    BecomeCube();
    log->OnUse();
    EXPECT_EQ(Playing(cube), "log_break");
    EXPECT_EQ(Playing(logSkeleton), "br1_cube_break");
    // The break animation lasts 1 s, so 1.2 s leaves a small margin for the log to go down, hide
    // itself and enable the colliders in ToEnable.
    ASSERT_TRUE(StepFor([&] { return log->Down; }, 1.2));
    EXPECT_FALSE(log->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(freed->IsEnabled());
}

TEST_F(FogTest, AFallenUmbrellaIsRestoredInItsPoseAndTakenForTwoItems)
{
    auto* helperObject = engine::GameObject::Create("SaveHelper62");
    auto* h62 = helperObject->AddComponent<location6::SaveHelper62>();
    // Set before the umbrella is activated, because the umbrella takes its fallen pose from this
    // flag when it wakes and starts.
    h62->Dropped = true;
    auto* lastLog = AddInteractable<location6::Log>("LastLog", 0, 0.5f, false);
    lastLog->Down = true;
    auto* skeleton = Skeleton("UmbrellaSkeleton", {{"idle", 1.0f, true}, {"fall - girl", 2.0f}, {"fall - cube", 2.0f}});
    auto* u = AddInteractable<location6::Umbrella>("Umbrella", 0, 0.5f, false);
    u->GetGameObject()->SetActive(false);
    u->Animator = skeleton;
    u->SaveHelper = h62;
    u->LastLog = lastLog;
    u->TopCollider = engine::GameObject::Create("Top")->AddComponent<engine::BoxCollider2D>();
    u->BotCollider = engine::GameObject::Create("Bot")->AddComponent<engine::BoxCollider2D>();
    // The bottom collider starts off and the top one on, so the checks below can only pass if the
    // restore swaps them.
    u->BotCollider->SetEnabled(false);
    u->EdgeAfterFall = map->EdgeAt(1);
    u->EdgeTToset = 0.4f;
    u->ToDisable = engine::GameObject::Create("ToDisable");
    u->ToAdd = std::make_shared<InventoryObject>();
    u->ToAdd->Key = "Umbrella";
    u->ToAdd2 = std::make_shared<InventoryObject>();
    u->ToAdd2->Key = "UmbrellaHandle";
    u->GetGameObject()->SetActive(true);
    E().Step();
    EXPECT_EQ(Playing(skeleton), "fall - girl");
    // "fall - girl" is 2 s long and only one frame has passed, so a track time of 2 or more means
    // the animation was put at its end instead of being played.
    EXPECT_GE(skeleton->GetAnimationState()->GetCurrent(0)->TrackTime(), 2.0f) << "the fallen pose";
    EXPECT_FLOAT_EQ(u->GetTransform()->localPosition().z, -5.0f);
    EXPECT_FALSE(u->TopCollider->IsEnabled());
    EXPECT_TRUE(u->BotCollider->IsEnabled());
    EXPECT_EQ(u->ConnectedToEdge.Get(), map->EdgeAt(1));
    EXPECT_FALSE(u->ToDisable->ActiveSelf());
    u->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return Playing(girl) == "take_umbrella"; }, 5.0)) << "walked to the edge after the fall";
    // The body's take_umbrella lasts 1 s and has its event at 0.5 s, so the umbrella must be
    // marked taken before the animation is over.
    ASSERT_TRUE(StepFor([&] { return h62->Taken; }, 1.0));
    EXPECT_TRUE(HasItem("Umbrella") && HasItem("UmbrellaHandle"));
    EXPECT_FALSE(u->GetGameObject()->ActiveSelf());
}

} // namespace
} // namespace location6_tests
