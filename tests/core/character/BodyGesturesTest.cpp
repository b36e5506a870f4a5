// Gestures that run through the bodies' tables: long idle, actions, the hint device, and a turn
// that a location starts on the girl's skeleton.

#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerServices.h"
#include "core/character/PlayerStates.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Time.h"
#include "tests/core/character/BodiesFixture.h"

namespace
{

using BodyGesturesTest = BodiesFixture;

// One form's pass through a test: the animations expected, in order. The first name also labels
// the pass in failure output.
struct Form
{
    bool cube;
    std::vector<std::string> names;
};

TEST_F(BodyGesturesTest, LongIdleGoesInLoopsAndComesOutIntoIdleWithItsSounds)
{
    PlayerServices::HintWindowActive() = [] { return true; };
    for (const Form& f : {Form{false, {"20 - idle_long_in", "21 - idle_long_loop", "21 - idle_long_out"}},
                          Form{true, {"01 - idle(long)_in", "01 - idle(long)_loop", "01 - idle(long)_out"}}})
    {
        SCOPED_TRACE(f.names[0]);
        if (f.cube)
            BecomeCube();
        PlayerShell* body = f.cube ? static_cast<PlayerShell*>(cube) : girl;
        // Counted before the gesture, so that Sounds later returns only what this pass asked for.
        size_t sounds = body->SoundHelper->Requested().size();
        player->SetTransition(Transition::PlayerLongIdle);
        EXPECT_EQ(Playing(body), f.names[0]);
        ASSERT_TRUE(StepUntilPlaying(body, f.names[1], 2.0));
        player->AnimationCall.Invoke("long_idle_out", false, 0.0f);
        EXPECT_EQ(Playing(body), f.names[2]);
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 1.5));
        // The whole list is compared, so an extra request or a swapped order fails: the loop has
        // to be stopped before the out sound is asked for.
        EXPECT_EQ(Sounds(body, sounds),
                  (std::vector<std::string>{"idlelong_in", "idlelong loop", "idlelong stop", "idlelong_out"}));
    }
}

TEST_F(BodyGesturesTest, AnActionRunsOnceAndEndsOnItsCompletionOrInterruption)
{
    player->AnimationCall.Invoke("action", false, 0.0f);
    EXPECT_TRUE(player->Actioning);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
    // The entry is kept rather than the name, because a restarted action would carry the same
    // name.
    engine::TrackEntry* action = girl->CurrentEntry();
    ASSERT_EQ(Playing(girl), "07 - action");
    player->AnimationCall.Invoke("action", false, 0.0f);
    EXPECT_EQ(girl->CurrentEntry(), action) << "one action at a time";
    // Cutting the action short must clear Actioning within this call, as no step follows before
    // the checks.
    player->AnimationCall.Invoke("idle", false, 0.0f);
    EXPECT_FALSE(player->Actioning) << "the girl's action ends when something cuts it short";
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);

    BecomeCube();
    player->AnimationCall.Invoke("action", false, 0.0f);
    ASSERT_EQ(Playing(cube), "10 - action");
    EXPECT_TRUE(player->Actioning);
    // Here nothing interrupts the action, so it is its own completion that has to clear the flag.
    ASSERT_TRUE(StepFor([&] { return !player->Actioning; }, 2.0));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);

    // With hands full the cube only refuses.
    auto* box = AddInteractable<InventoryOnFloorObject>("Box", 0, 0.0f);
    box->InventoryObject = std::make_shared<InventoryObject>();
    box->InventoryObject->HandObject = true;
    box->IdleAnimation = "GRAB_idle_box";
    box->TakeAnimation = "GRAB_in_box";
    E().Step();
    player->AddToHands(box);
    // The lift holds the player in Animating; the refusal is tried only once the box is carried in
    // idle.
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 2.0));
    // The refusal still moves the player to Animating, but Actioning stays down and the box's idle
    // stays on track 0.
    player->AnimationCall.Invoke("action", false, 0.0f);
    EXPECT_FALSE(player->Actioning);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
    EXPECT_EQ(Playing(cube), "GRAB_idle_box");
}

TEST_F(BodyGesturesTest, TheHintDeviceOpensTheHintWindowAndItsClosingKeepsControlToTheEnd)
{
    int opened = 0;
    PlayerServices::OpenHint() = [&] { ++opened; };
    for (const Form& f : {Form{false, {"10 - pip-boy-in", "11 - pip-boy-out"}},
                          Form{true, {"08 - pip-boy-in", "13 - pip-boy-out"}}})
    {
        SCOPED_TRACE(f.names[0]);
        if (f.cube)
            BecomeCube();
        PlayerShell* body = f.cube ? static_cast<PlayerShell*>(cube) : girl;
        // Reset for each form, so the cube head cannot pass on the girl's call.
        opened = 0;
        // Passed false as toAnimator and still expected to reach Animating, so this key sets the
        // state by itself, unlike "win", which stays in idle when passed false.
        player->AnimationCall.Invoke("pip-boy", false, 0.0f);
        EXPECT_EQ(Playing(body), f.names[0]);
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
        ASSERT_TRUE(StepFor([&] { return opened == 1; }, 1.5));
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 1.0));

        player->AnimationCall.Invoke("pip-close", true, 0.0f);
        EXPECT_EQ(Playing(body), f.names[1]);
        // No step lies between the call and this reading, so the difference covers the closing
        // animation from its first moment until idle.
        double start = engine::Time::timeAsDouble();
        ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 2.0));
        EXPECT_GT(engine::Time::timeAsDouble() - start, 0.95) << "its GIVE_CONTROL half-way does not end it";
    }
}

TEST_F(BodyGesturesTest, ATurnALocationStartsOnTheWalkingGirlStillHandsOverToTheWalk)
{
    player->SetTarget(1, 1.0f);
    E().Step(3);
    ASSERT_EQ(Playing(girl), "03 - walk");
    // Set straight on the animation state, past AnimationCall and the key table. Around and
    // CanSwitch can therefore only follow from the body noticing that a turn has started.
    girl->AnimationStateOf()->SetAnimation(0, "05 - turn_around", false);
    EXPECT_TRUE(player->Around);
    EXPECT_FALSE(player->CanSwitch);
    double start = engine::Time::timeAsDouble();
    ASSERT_TRUE(StepUntilPlaying(girl, "03 - walk", 1.0));
    // Frames last 1/60 s, so the tolerance of 0.04 s allows a little over two frames around the
    // hand-over.
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 0.4, 0.04);
    EXPECT_FALSE(player->Around);
    EXPECT_TRUE(player->CanSwitch);
}

} // namespace
