/*
 * Covers the rune stone, the centrifuge it slows down and the maze panel in which a dot is dragged
 * to a goal. MakeStone must come before MakePanel, because the dot is given the stone to report
 * to. Saved states are written with Put before the first frames, and the panel starts inactive, so
 * a test opens it with SetActive once everything is wired. Timing checks are placed shortly before
 * and after the expected moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/interface/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "locations/location1_prime/Cutscene15.h"
#include "locations/location1_prime/Dot.h"
#include "locations/location1_prime/Maze.h"
#include "locations/location1_prime/RotatingMechanism.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

class MazeTest : public PrimeFixture
{
protected:
    // Builds the stone with its three rune clips and the centrifuge whose drum and figure react to
    // it. The stone's own box collider is one of the things the restore cases check.
    void MakeStone()
    {
        stone = AddInteractable<Location1_::Maze>("Stone", 1, 0.5f);
        stone->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        stone->StonesAnimator = Skel(stone->GetGameObject(), {A("still"), A("labirint2", 1.0f), A("all_bright", 1.0f, true),
                                                              A("rune_4", 1.0f), A("rune_5", 1.0f), A("rune_6", 1.0f)});
        stone->SoundHelper = Sounds("StoneSounds");
        mechanism = engine::GameObject::Create("Centrifuge")->AddComponent<Location1_::RotatingMechanism>();
        mechanism->TransformObject = engine::GameObject::Create("Drum")->GetTransform();
        mechanism->DudeAnimator = Skel("Dude", {A("still"), A("spin_fast", 1.0f, true), A("spin_slow", 1.0f, true),
                                                A("free", 1.0f), A("free_no_dude", 1.0f)});
        stone->RotatingMechanism = mechanism;
    }

    // Builds a closed panel with dot, walls and goal. The start point is left outside the panel,
    // while dot, walls and goal are its children and go on and off with it.
    void MakePanel()
    {
        panel = engine::GameObject::Create("MazePanel");
        panel->SetActive(false);
        engine::GameObject* d = engine::GameObject::Create("Dot");
        d->GetTransform()->SetParent(panel->GetTransform(), false);
        auto* body = d->AddComponent<engine::Rigidbody2D>();
        // Without this the dot would fall by itself and spoil the position checks.
        body->SetGravityScale(0.0f);
        d->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        dot = d->AddComponent<Location1_::Dot>();
        dot->MazeObject = panel;
        // One second per quarter turn keeps the timer test short.
        dot->MaxTime = 1.0f;
        maze = engine::GameObject::Create("MazeWalls");
        maze->GetTransform()->SetParent(panel->GetTransform(), false);
        dot->ToRotate = maze->GetTransform();
        engine::GameObject* start = engine::GameObject::Create("Start");
        dot->StartPoint = start->GetTransform();
        finish = engine::GameObject::Create("Finish");
        finish->GetTransform()->SetParent(panel->GetTransform(), false);
        // The goal lies far from the dot so that they cannot meet by accident; the tests that need
        // it call the trigger handler themselves.
        finish->GetTransform()->SetPosition(engine::Vector3(30.0f, 30.0f, 0.0f));
        auto* goal = finish->AddComponent<engine::BoxCollider2D>();
        goal->SetIsTrigger(true);
        dot->Finish = finish->GetTransform();
        dot->SoundHelper = Sounds("MazeSounds");
        dot->FinalAnimator = nullptr;
        dot->Maze = stone;
    }

    float Angle() const { return maze->GetTransform()->localEulerAngles().z; }
    engine::ScriptedInput& In() { return engine::InputSystem::Get().Scripted(); }

    Location1_::Maze* stone = nullptr;
    Location1_::RotatingMechanism* mechanism = nullptr;
    Location1_::Dot* dot = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* maze = nullptr;
    engine::GameObject* finish = nullptr;
};

// The saved flags come first, followed by the expected clip on track 0, the stone's collider and
// whether the last action is ready.
struct RestoreCase
{
    const char* name;
    bool runes[3];
    bool completed;
    const char* track0;
    bool collider;
    bool armed;
};

class MazeRestoreTest : public MazeTest, public ::testing::WithParamInterface<RestoreCase>
{
};

// The collider is off in just one of the five rows, where the maze is solved but no rune is found.
// The last action is ready only when maze and all three runes are done.
TEST_P(MazeRestoreTest, TheStoneRebuildsItsLookFromItsSavedFlags)
{
    const RestoreCase& p = GetParam();
    MakeStone();
    engine::Array<bool> buttons = engine::Array<bool>::Of({p.runes[0], p.runes[1], p.runes[2]});
    Put<engine::Array<bool>>(stone, "Maze", "_buttons", buttons);
    Put<bool>(stone, "Maze", "_completed", p.completed);
    Frames(3);
    EXPECT_EQ(Now(stone->StonesAnimator.Get()), p.track0);
    EXPECT_EQ(stone->GetComponent<engine::BoxCollider2D>()->IsEnabled(), p.collider);
    EXPECT_EQ(stone->LastActionArmed(), p.armed);
    for (int i = 0; i < 3; ++i)
    {
        engine::TrackEntry* e = stone->StonesAnimator->GetAnimationState()->GetCurrent(i + 1);
        // Rune i has track i + 1. A rune not found has no lit frame to check, and with everything
        // done the "all_bright" loop replaces the single ones.
        if (!p.runes[i] || p.armed)
            continue;
        ASSERT_NE(e, nullptr);
        // The 1 s rune clip is stopped at 0.6 s by a time scale of zero, so a restored rune looks
        // lit without playing again.
        EXPECT_NEAR(e->TrackTime(), 0.6f, 1e-3f) << "a socket holds its lit frame";
        EXPECT_EQ(e->TimeScale(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prime, MazeRestoreTest,
    ::testing::Values(RestoreCase{"Nothing", {false, false, false}, false, "still", true, false},
                      RestoreCase{"TwoRunes", {true, false, true}, false, "still", true, false},
                      RestoreCase{"MazeOnly", {false, false, false}, true, "labirint2", false, false},
                      RestoreCase{"AllRunesNoMaze", {true, true, true}, false, "still", true, false},
                      RestoreCase{"Everything", {true, true, true}, true, "all_bright", true, true}),
    [](const ::testing::TestParamInfo<RestoreCase>& i) { return std::string(i.param.name); });

// The saved list has one entry where three are needed: the saved rune still counts and the others
// read as not found. Button 2 then raises the count from 1 to 2, while button 5 is out of range
// and leaves it. That makes two warnings, one for the short list and one for the bad button.
TEST_F(MazeTest, ShortSavedRuneFlagsCountAsNotFoundWithOneLine)
{
    MakeStone();
    Put<engine::Array<bool>>(stone, "Maze", "_buttons", engine::Array<bool>::Of({true}));
    Frames(3);
    EXPECT_EQ(stone->ActiveRunes(), 1);
    stone->OnButton(2);
    EXPECT_EQ(stone->ActiveRunes(), 2);
    stone->OnButton(5);
    EXPECT_EQ(stone->ActiveRunes(), 2);
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning), 2u);
}

// The solved maze brings the drum down to 50 degrees per second, and each rune after it asks for
// slowing again. Only with the third rune does the drum stop.
TEST_F(MazeTest, RunesAfterTheMazeAskTheCentrifugeToSlowEachTimeAndTheLastStopsIt)
{
    MakeStone();
    Frames(3);
    stone->OnSuccess();
    Seconds(0.7);
    EXPECT_EQ(Now(mechanism->DudeAnimator.Get()), "spin_slow");
    Seconds(2.0);
    EXPECT_FLOAT_EQ(mechanism->Speed(), 50.0f);
    stone->OnButton(0);
    Seconds(0.3);
    EXPECT_LT(mechanism->Speed(), 50.0f + 1e-3f);
    Seconds(0.4);
    stone->OnButton(1);
    stone->OnButton(2);
    Seconds(0.7);
    // Stopped at the rest angle within one turn at 50 degrees per second.
    Seconds(8.0);
    EXPECT_FALSE(mechanism->Rotating);
    EXPECT_EQ(Now(mechanism->DudeAnimator.Get()), "free_no_dude");
}

// Time counts from the first press: nothing at 0.95 s, 90 degrees at 1.05 s with the timer begun
// anew, and 180 degrees at 2.05 s. The turn also drops the finger, so Clicked is false while the
// timer goes on.
TEST_F(MazeTest, TheTimerTurnsTheMazeByAQuarterFromTheFirstDragAndEscapeResetsIt)
{
    MakeStone();
    MakePanel();
    Frames(2);
    panel->SetActive(true);
    Frames(2);
    EXPECT_TRUE(input->Blocked);
    EXPECT_TRUE(input->Dragging);
    Seconds(2.0);
    EXPECT_NEAR(Angle(), 0.0f, 1e-3f) << "no timer before the first drag";
    engine::PointerEventData e;
    dot->OnPointerDown(e);
    Seconds(0.95);
    EXPECT_NEAR(Angle(), 0.0f, 1e-3f);
    Seconds(0.1);
    EXPECT_NEAR(Angle(), 90.0f, 1e-3f);
    EXPECT_LT(dot->Time(), 0.1f);
    EXPECT_FALSE(dot->Clicked);
    Seconds(1.0);
    EXPECT_NEAR(Angle(), 180.0f, 1e-3f) << "the timer runs on without a finger";
    // The key is held for one whole frame so that the press is seen before it is released.
    In().PressKey(engine::KeyCode::Escape);
    Frames(1);
    In().ReleaseKey(engine::KeyCode::Escape);
    Seconds(1.1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    panel->SetActive(true);
    Frames(1);
    // After reopening, the maze is one quarter further on, and the timer starts near zero. Adding
    // 360 before the remainder makes -90 and 270 count as the same angle.
    EXPECT_NEAR(std::fmod(Angle() + 360.0f, 360.0f), 270.0f, 1e-3f);
    EXPECT_LT(dot->Time(), 0.05f);
}

// Whichever comes first wins. After Close, the goal and a new press are ignored and the maze stays
// unsolved; after the goal, Close is ignored.
TEST_F(MazeTest, AClosingPanelIgnoresTheGoalAndASolvedOneIgnoresEscape)
{
    MakeStone();
    MakePanel();
    Frames(2);
    panel->SetActive(true);
    Frames(2);
    dot->Close();
    dot->OnTriggerEnter2D(finish->GetComponent<engine::BoxCollider2D>());
    engine::PointerEventData e;
    dot->OnPointerDown(e);
    EXPECT_FALSE(dot->Clicked);
    Seconds(1.1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(dot->Done());
    EXPECT_FALSE(stone->Completed());

    panel->SetActive(true);
    Frames(1);
    dot->OnTriggerEnter2D(finish->GetComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(dot->Done());
    dot->Close();
    // Close alone would have shut the panel within 1.1 s. Still open at 2.5 s and shut at 2.7 s,
    // it followed the solved ending's own timing.
    Seconds(2.5);
    EXPECT_TRUE(panel->ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(stone->Completed());
    EXPECT_EQ(Count(dot->SoundHelper.Get(), "solved"), 1);
}

// Drags the pointer far past a wall in one jump and follows the dot frame by frame. It may move at
// most 0.35 a frame, however far away the finger is.
TEST_F(MazeTest, TheDotFollowsTheFingerAtMostASmallStepAFrameAndStopsAtAWall)
{
    MakeStone();
    MakePanel();
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform()->SetParent(panel->GetTransform(), false);
    wall->GetTransform()->SetPosition(engine::Vector3(2.0f, 0.0f, 0.0f));
    wall->AddComponent<engine::BoxCollider2D>();
    Frames(2);
    panel->SetActive(true);
    In().MovePointer({0.0f, 0.0f});
    Frames(2);
    engine::PointerEventData e;
    dot->OnPointerDown(e);
    const engine::Vector3 origin = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    In().MovePointer({200.0f, 0.0f});
    Frames(1);
    const engine::Vector3 far = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    // Makes sure the pointer really lies beyond the wall in world units; otherwise a dot that
    // stopped early would prove nothing.
    ASSERT_GT(far.x - origin.x, 3.0f);
    float last = dot->GetTransform()->position().x;
    // Thirty frames at 0.35 would allow 10.5 units, so a dot that ends before 1.5 was held by the
    // wall and not by its step limit.
    for (int i = 0; i < 30; ++i)
    {
        Frames(1);
        const float x = dot->GetTransform()->position().x;
        EXPECT_LE(x - last, 0.35f + 1e-3f);
        last = x;
    }
    EXPECT_LT(last, 1.5f + 1e-2f) << "the wall's edge at 1.5 and the dot's radius";
}

} // namespace
} // namespace prime_tests
