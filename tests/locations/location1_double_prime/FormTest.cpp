/*
 * Checks the three-lock puzzle. A Form dial turns its angle into a lock index and passes it on
 * through a Projector; FormGame breaks a lock once its three entries agree, closes the dial
 * panels, blocks input while the animation runs, and frees the amplifier after the third lock.
 * MakeGame builds the game on an inactive object so that solved locks can be written in before it
 * starts. Some tests use a dial alone, for its angles or for closing its panel.
 */
#include <gtest/gtest.h>

#include "core/input/InputController.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "locations/location1_double_prime/Form.h"
#include "locations/location1_double_prime/FormGame.h"
#include "locations/location1_double_prime/Projector.h"
#include "locations/location1_double_prime/Radio.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using location1pp::FormGame;

class FormTest : public l1pp_tests::GunFixture
{
protected:
    // The locks and figure, restored from `solved` (none: a fresh start).
    FormGame* MakeGame(std::vector<bool> solved = {})
    {
        engine::GameObject* o = Off("FormGame");
        game = o->AddComponent<FormGame>();
        game->Animations = engine::Array<std::string>::Of({"hit lock left", "hit lock right", "hit lock top"});
        std::vector<l1pp_tests::StandInAnimation> figure{{"idle2", 1.0f, true}, {"deactivated", 0.5f}, {"deactivated idle", 1.0f, true}};
        // The "hit" event comes 0.3 s into the figure's animation, and the lock's own 0.4 s
        // animation follows it, so a lock takes about 0.7 s to break.
        for (size_t k = 0; k < 3; ++k)
            figure.push_back({game->Animations[k], 0.6f, false, {{0.3f, "hit"}}});
        game->TopAnimator = Rig("Top", figure);
        game->LegsAnimator = Rig("Legs", figure);
        game->BodyAnimator = Rig("FigureBody", figure);
        game->LockAnimator = Rig("Locks", {{"idle", 1.0f, true}, {"lock_left", 0.4f}, {"lock_right", 0.4f}, {"lock_top", 0.4f},
                                           {"break_glass", 0.6f, false, {{0.2f, "glass"}}}});
        game->soundHelper = Speaker("FormSounds");
        game->Minigames = engine::Array<engine::Handle<engine::GameObject>>::New(3);
        for (size_t i = 0; i < 3; ++i)
            game->Minigames[i] = engine::GameObject::Create("DialPanel" + std::to_string(i));
        engine::GameObject* ampObject = Off("Amplifier");
        auto* amp = ampObject->AddComponent<location1pp::Radio>();
        amp->Animator = Rig("AmpRig", {{"idle", 1.0f}, {"free_WITH_ROOT", 0.5f}, {"free_walk", 1.0f, true}}, {}, ampObject);
        ampObject->SetActive(true);
        game->Radio = amp;
        // An empty vector leaves _solved untouched. Any other must hold at least three entries, as
        // three are read without a check.
        if (!solved.empty())
            game->_solved = engine::Array<bool>::Of({solved[0], solved[1], solved[2]});
        o->SetActive(true);
        Frames(1);
        return game;
    }

    FormGame* game = nullptr;
};

TEST_F(FormTest, ADialAimsAtTheFirstLockWithinMaxDeltaWithoutWrappingAt360)
{
    auto* dial = engine::GameObject::Create("Dial")->AddComponent<location1pp::Form>();
    dial->CorrectRotation = engine::Array<float>::Of({10.0f, 14.0f, 1.0f});
    dial->MaxDelta = 5.0f;
    struct Case
    {
        float angle;
        int lock;
    };
    // Angle 12 is within 5 of both 10 and 14, and the first wins. 18 is 8 away from 10 but 4 from
    // 14, and 3 is near 1 alone. 359 lies two degrees from 1 on the circle, but the plain
    // difference is 358, so it matches nothing.
    for (const Case& c : {Case{12.0f, 0}, Case{18.0f, 1}, Case{3.0f, 2}, Case{359.0f, -1}, Case{100.0f, -1}})
        EXPECT_EQ(dial->LockFor(c.angle), c.lock) << c.angle;
}

TEST_F(FormTest, ALockBreaksOnlyWhenAllThreeAgreeThenUnblocksAfterItsAnimation)
{
    MakeGame();
    game->SetSolved(1, 0);
    game->SetSolved(1, 1);
    // The first argument is the lock and the second the entry that chooses it. Entry 2 picks lock
    // 2 here, so the three do not agree until it changes to 1.
    game->SetSolved(2, 2);
    EXPECT_FALSE(game->_solved[1]);
    EXPECT_FALSE(input->GlobalBlocked);
    game->SetSolved(1, 2);
    EXPECT_TRUE(game->_solved[1]);
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_TRUE(input->BlockSaves);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(game->Minigames[i]->ActiveSelf()) << "every dial panel closes";
    EXPECT_EQ(On(game->TopAnimator.Get()), "hit lock right");
    game->SetSolved(1, 2);
    EXPECT_EQ(game->_counter, 0) << "a broken lock does not break again";
    // Just past the "hit" event at 0.3 s, so the lock's animation has begun. It plays on the track
    // one above its index.
    Run(0.35);
    EXPECT_EQ(On(game->LockAnimator.Get(), 2), "lock_right");
    // Taken while the lock is still breaking, so the rise checked below belongs to the end of the
    // break at about 0.7 s.
    const int before = SaveLoadMenu::CheckpointCount();
    Run(0.5);
    EXPECT_EQ(game->_counter, 1);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(input->BlockSaves);
    EXPECT_GT(SaveLoadMenu::CheckpointCount(), before);
    EXPECT_EQ(On(game->TopAnimator.Get()), "idle2");
}

TEST_F(FormTest, ARestoredLockShowsBrokenWithoutCountingAndTheThirdFreesTheAmplifier)
{
    MakeGame({true, false, true});
    EXPECT_EQ(On(game->LockAnimator.Get(), 1), "lock_left");
    EXPECT_EQ(On(game->LockAnimator.Get(), 3), "lock_top");
    EXPECT_EQ(game->_counter, 2);
    // The animations of the restored locks complete as well. _onLoad absorbs those two
    // completions, which would otherwise raise _counter from 2 to 4.
    Frames(3);
    EXPECT_EQ(game->_onLoad, 0) << "both restored completions swallowed";
    EXPECT_EQ(game->_counter, 2);
    EXPECT_FALSE(input->GlobalBlocked);

    game->SetSolved(1, 0);
    game->SetSolved(1, 1);
    game->SetSolved(1, 2);
    Run(0.8);
    EXPECT_EQ(game->_counter, 3);
    EXPECT_EQ(On(game->LockAnimator.Get(), 4), "break_glass");
    EXPECT_TRUE(game->Radio->IsFree());
    EXPECT_TRUE(input->GlobalBlocked) << "kept until the amplifier runs";
    // The "glass" event comes 0.2 s into the animation that the third lock started, and these 0.3
    // s cover it.
    Run(0.3);
    EXPECT_EQ(On(game->Radio->Animator.Get()), "free_WITH_ROOT");
}

TEST_F(FormTest, SavedLockArraysOfAnotherLengthFallBackToTheScenesWithALine)
{
    engine::GameObject* o = Off("FormGame");
    game = o->AddComponent<FormGame>();
    // Activated before the arrays are written, unlike in MakeGame: the lengths are checked on the
    // first frame, so they can still be spoiled here. The arrays hold 2 and 1 entries, which gives
    // one log line each.
    o->SetActive(true);
    game->_locks = engine::Array<int>::Of({1, 1});
    game->_solved = engine::Array<bool>::Of({true});
    const int before = Logged("entries, not 3");
    Frames(1);
    EXPECT_EQ(Logged("entries, not 3"), before + 2);
    EXPECT_TRUE(game->_solved.IsNull());
    EXPECT_EQ(game->_counter, 0);
}

TEST_F(FormTest, EscapeClosesTheDialPanelAndFreesTheBoard)
{
    engine::GameObject* panel = Off("DialPanel");
    engine::GameObject* dialObject = engine::GameObject::Create("Dial");
    // The dial sits on a child, so the test can see that Escape switches off the parent panel.
    dialObject->GetTransform()->SetParent(panel->GetTransform(), false);
    auto* dial = dialObject->AddComponent<location1pp::Form>();
    dial->BaseTransform = dialObject->GetTransform();
    panel->SetActive(true);
    Frames(1);
    EXPECT_TRUE(input->Blocked);
    EXPECT_TRUE(input->Dragging);
    engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    EXPECT_FALSE(input->Dragging);
}

TEST_F(FormTest, TheDialTurnsWithTheFingerAndTellsItsProjectorTheAngleAndLock)
{
    auto* dial = engine::GameObject::Create("Dial")->AddComponent<location1pp::Form>();
    dial->BaseTransform = dial->GetTransform();
    dial->CorrectRotation = engine::Array<float>::Of({90.0f, 180.0f, 270.0f});
    dial->MaxDelta = 5.0f;
    auto* projector = AddInteractable<location1pp::Projector>("Projector", 1, 0.5f);
    MakeGame();
    projector->FormGame = game;
    // Index is the slot of _locks that this projector fills.
    projector->Index = 0;
    dial->Projector = projector;
    // The press sets the direction the turn is measured from. From straight up, turning to the
    // left counts as positive: pointing left gives 90, which is lock 0, and pointing down gives
    // 180, which is lock 1.
    dial->Press({0.0f, 5.0f, 0.0f});   // straight up
    dial->Follow({-5.0f, 0.0f, 0.0f}); // a quarter turn to the left
    EXPECT_NEAR(projector->Angle, 90.0f, 0.1f);
    EXPECT_EQ(game->_locks[0], 0);
    dial->Follow({0.0f, -5.0f, 0.0f});
    EXPECT_NEAR(projector->Angle, 180.0f, 0.1f);
    EXPECT_EQ(game->_locks[0], 1);
}

} // namespace
