/*
 * Lays mirrors on a plane and checks the beam that the game traces from an emitter at the origin.
 * A trace runs from hit to hit: each mirror gives the next direction, and reaching the finish
 * mirror solves the puzzle. Mirrors are placed while the panel is inactive, and opening it starts
 * the tracing. One test carries a solved layout on through the board to its projector.
 */
#include <gtest/gtest.h>

#include "core/input/InputController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location1_double_prime/LaserBoard.h"
#include "locations/location1_double_prime/LaserGame.h"
#include "locations/location1_double_prime/Mirror.h"
#include "locations/location1_double_prime/Projector.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using location1pp::LaserGame;
using location1pp::Mirror;

// The emitter at the origin shooting to the right, mirrors laid out on a plain plane.
class LaserTest : public l1pp_tests::GunFixture
{
protected:
    void SetUp() override
    {
        GunFixture::SetUp();
        panel = Off("LaserPanel");
        game = panel->AddComponent<LaserGame>();
        game->LineStart = engine::GameObject::Create("Emitter")->GetTransform();
        game->StartingDirection = {1.0f, 0.0f};
        game->RaycastMask = 1 << kMirrorLayer; // the bodies' colliders lie on the beam's way
    }

    static constexpr int kMirrorLayer = 9;

    // The object takes the layer in the game's ray mask, without which the beam would pass
    // through. It is active already, so the mirror's fields are filled right after the component
    // is added, before any frame runs.
    Mirror* Place(float x, float y, float rotation, bool finish = false)
    {
        auto* o = engine::GameObject::Create("Mirror");
        o->GetTransform()->SetPosition({x, y, 0.0f});
        o->AddComponent<engine::BoxCollider2D>();
        o->SetLayer(kMirrorLayer);
        Mirror* m = o->AddComponent<Mirror>();
        m->StartRotation = rotation;
        m->IsFinish = finish;
        m->LaserGame = game;
        m->Sparks = Off("Sparks");
        return m;
    }

    void Open()
    {
        panel->SetActive(true);
        Frames(3);
    }

    engine::GameObject* panel = nullptr;
    LaserGame* game = nullptr;
};

TEST_F(LaserTest, AMirrorSendsAHeadOnBeamAlongNormal2AnyOtherAlongNormalAndStopsOneAtItsBack)
{
    struct Case
    {
        float rotation;
        engine::Vector3 next;
    };
    // The beam arrives at (5, 0) travelling right. Rotation 0 sends it down and 270 sends it up,
    // each by one free step of 200. At 90 and 180 it stops, and the next point repeats the hit.
    const Case cases[] = {{0.0f, {5, -200, 0}}, {90.0f, {5, 0, 0}}, {180.0f, {5, 0, 0}}, {270.0f, {5, 200, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rotation);
        SetUp();
        Mirror* m = Place(5.0f, 0.0f, c.rotation);
        Open();
        EXPECT_TRUE(m->Sparks->ActiveSelf());
        // The count is 22 even for a stopped beam, so it cannot tell whether the beam went on; the
        // point after the hit does.
        EXPECT_EQ(game->PointCount(), 22);
        EXPECT_NEAR(game->BeamPoint(1).x, 5.0f, 1e-4);
        EXPECT_NEAR(game->BeamPoint(2).x, c.next.x, 1e-3);
        EXPECT_NEAR(game->BeamPoint(2).y, c.next.y, 1e-3);
        EXPECT_FALSE(game->ModalSolved);
        TearDown();
    }
}

TEST_F(LaserTest, ABeamThatLeavesTheMirrorsRunsOnInStepsOf200UpToTheCap)
{
    Open();
    EXPECT_EQ(game->PointCount(), 22);
    // With no mirrors, point 22 lies at 22 * 200 = 4400. The index equals the count because point
    // 0 is the emitter.
    EXPECT_NEAR(game->BeamPoint(22).x, 22 * 200.0f, 1e-2);
}

TEST_F(LaserTest, AnAlreadyRightLayoutSolvesOnOpeningThenTheBoardTurnsOnAndSwitchesTheProjectorsOn)
{
    Place(5.0f, 0.0f, 0.0f);
    // The first mirror turns the beam down at (5, 0), and it meets the finish 5 below. The trace
    // ends there, which gives 2 points instead of 22.
    Mirror* finish = Place(5.0f, -5.0f, 0.0f, true);
    auto* board = AddInteractable<location1pp::LaserBoard>("LaserBoard", 1, 0.5f);
    board->Animator = Rig("BoardRig", {{"Idle off", 1.0f, true}, {"Idle on", 1.0f, true}, {"Turn on", 0.5f}});
    board->Minigame = panel;
    auto* projector = AddInteractable<location1pp::Projector>("Projector", 1, 0.7f, false);
    projector->Animator = Rig("ProjectorRig", {{"Idle off", 1.0f, true}, {"Turn on", 0.2f}, {"Idle on", 1.0f, true}});
    board->Projectors = engine::Array<engine::Handle<location1pp::Projector>>::Of({engine::Handle<location1pp::Projector>(projector)});
    game->LaserBoard = board;
    Frames(1);
    board->OnUse();
    EXPECT_TRUE(input->Blocked);
    Frames(3);
    EXPECT_TRUE(game->ModalSolved);
    EXPECT_EQ(game->PointCount(), 2);
    EXPECT_TRUE(finish->Sparks->ActiveSelf());
    // The solved panel stays for a while and then slides out. The board counts as solved only
    // after that, between 2.2 and 2.4 s from here.
    Run(2.2);
    EXPECT_FALSE(board->Solved()) << "the panel slides out first";
    Run(0.2);
    EXPECT_TRUE(board->Solved());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(On(board->Animator.Get()), "Turn on");
    // Taken once the board is solved and its animation is running, so the increase checked below
    // belongs to the switching on.
    const int before = SaveLoadMenu::CheckpointCount();
    // Covers the board's 0.5 s animation. Input and saves are released only by its end, with the
    // projector already on.
    Run(0.6);
    EXPECT_TRUE(projector->Activated());
    EXPECT_TRUE(projector->Active);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(input->BlockSaves);
    EXPECT_GT(SaveLoadMenu::CheckpointCount(), before);
    EXPECT_EQ(On(board->Animator.Get()), "Idle on");
}

TEST_F(LaserTest, APressTurnsTheMirrorAQuarterAndRetracesButNotOnceSolved)
{
    Mirror* m = Place(5.0f, 0.0f, 270.0f);
    Place(5.0f, -5.0f, 0.0f, true);
    Open();
    EXPECT_FALSE(game->ModalSolved);
    m->Press();
    EXPECT_TRUE(m->Moving());
    // A second turn would end at 270 + 180 = 90 degrees, where the beam stops at the mirror, so
    // the solve below also proves that this press was ignored.
    m->Press(); // still turning: no second turn
    Run(0.3);
    EXPECT_FALSE(m->Moving());
    EXPECT_TRUE(game->ModalSolved) << "270 + 90 sends the beam down onto the finish";
    // The turn has finished, so only the solved state can be what holds the mirror still now.
    m->Press();
    EXPECT_FALSE(m->Moving());
}

} // namespace
