/*
 * Tests the opening scene: the intro with its moles and fake figure, the chief who runs off behind
 * a door, a storyteller and a door that stays shut. The intro either plays, autosaves and returns
 * control, or just sets up the screen when Play is false. The chief can be started by the intro,
 * by AutoRun or by Run, and ends up gone and switched off. MakeChief and MakeIntro write the saved
 * flags before activation, so the same helpers serve fresh starts and restores.
 */
#include <gtest/gtest.h>

#include "frontend/cutscenes/SpeechBubbleBig.h"
#include "locations/location5/Chief.h"
#include "locations/location5/ClosedDoor.h"
#include "locations/location5/Intro51.h"
#include "locations/location5/Storyteller.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/locations/location5/Location5Fixture.h"

namespace
{

using location5_tests::Location5Fixture;
namespace L5 = InteractableObjects::Location5;

class IntroTest : public Location5Fixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {location5_tests::Key("reaction_chief", {"reaction to the chief", 0.5f})};
    }

    L5::Chief* MakeChief(bool autoRun, bool gone = false)
    {
        engine::GameObject* o = Held("Chief");
        auto* chief = o->AddComponent<L5::Chief>();
        // The worried loop lasts 0.2 s and the scare 0.2 s; the waits in the chief cases are
        // measured against these lengths.
        chief->Animator = Skeleton(o, {{"01 - Worried", 0.2f, true}, {"04 - Scared", 0.2f}, {"05 - RunAway_cycle", 0.5f, true}});
        chief->DoorAnimator = Skeleton("ChiefDoor", {{"door close", 0.5f}});
        chief->DoorClose = "door close";
        chief->Worry = "01 - Worried";
        chief->AutoRun = autoRun;
        SetField(chief, "_gone", gone);
        o->SetActive(true);
        return chief;
    }

    L5::Intro51* MakeIntro(bool play)
    {
        engine::GameObject* o = Held("Intro");
        auto* intro = o->AddComponent<L5::Intro51>();
        // The chief is built and switched on before the intro, which is activated with its
        // reference in place and later sends him away.
        intro->Chief = MakeChief(false);
        intro->Mole1 = Skeleton("Mole1", {{"cutscene_intro_5-1", 1.0f}});
        intro->Mole2 = Skeleton("Mole2", {{"cutscene_intro_5-1", 1.0f}});
        intro->Mole3 = Skeleton("Mole3", {{"cutscene_intro_5-1", 1.0f}});
        intro->Fake = Skeleton("Fake", {{"Location_5-1_cutscene_INTRO2", 1.5f}});
        intro->SoundHelper = Sounds("IntroSounds");
        intro->Play = play;
        o->SetActive(true);
        return intro;
    }
};

TEST_F(IntroTest, ALaterCheckpointRestoresTheScreenWithoutIntroOrAutosave)
{
    L5::Intro51* intro = MakeIntro(false);
    // Two seconds outlast both the 1 s mole clips and the 1.5 s fake clip, so an intro that
    // wrongly played would have left its autosave by now.
    Seconds(2.0);
    EXPECT_FLOAT_EQ(intro->Mole1->GetTransform()->position().x, -50.0f);
    EXPECT_FALSE(intro->Fake->GetGameObject()->ActiveSelf());
    EXPECT_EQ(saves->AutoSaves(), 0);
    EXPECT_FALSE(input->GlobalBlocked);
}

TEST_F(IntroTest, TheIntroAutosavesWhilePlayIsStillSetAndGivesControlBack)
{
    L5::Intro51* intro = MakeIntro(true);
    Frames(1);
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_FLOAT_EQ(intro->Mole2->GetTransform()->position().x, 50.0f);
    // By now the 1 s mole clips are over: the moles are back from x = 50 and the autosave is made.
    // Control returns only later, so that is waited for separately.
    Seconds(1.2);
    EXPECT_FALSE(intro->Play);
    EXPECT_FLOAT_EQ(intro->Mole2->GetTransform()->position().x, 0.0f) << "moles back, the player not";
    EXPECT_TRUE(intro->Chief->IsGone());
    EXPECT_EQ(saves->AutoSaves(), 1);
    EXPECT_TRUE(Until([&] { return !input->GlobalBlocked; }, 4.0));
    const engine::Vector3 p = player->GetTransform()->position();
    EXPECT_NEAR(p.x, 3.776f, 1e-4f);
    EXPECT_NEAR(p.y, -2.576f, 1e-4f);
    EXPECT_FALSE(player->RightOriented);
    EXPECT_TRUE(BodyStarted("reaction to the chief"));
    Seconds(1.1);
    EXPECT_FALSE(intro->Fake->GetGameObject()->ActiveSelf());
}

TEST_F(IntroTest, AReplayedIntroPutsThePlayerAsideFromItsSceneStartOnly)
{
    // Taken before the intro exists, so it is the position in the scene. A second push would end
    // at start.x + 100 instead of start.x + 50.
    const engine::Vector3 start = player->GetTransform()->position();
    MakeIntro(true);
    // A restore of the intro's own autosave writes the position it saved, already aside, before the
    // intro's first frame: the replay must not push the player a second time.
    player->GetTransform()->SetPosition(start + engine::Vector3{50.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(player->GetTransform()->position().x, start.x + 50.0f);
}

TEST_F(IntroTest, AnAutoRunningChiefLeavesAfterExactlyTwoWorriedLoops)
{
    L5::Chief* chief = MakeChief(true);
    // After 0.3 s one worried loop is complete and the second is running; after 0.45 s the second,
    // ending at 0.4 s, is complete and he leaves.
    Seconds(0.3);
    EXPECT_FALSE(chief->IsGone());
    Seconds(0.15);
    EXPECT_TRUE(chief->IsGone());
    EXPECT_EQ(Current(chief->Animator.Get()), "04 - Scared");
    EXPECT_TRUE(Until([&] { return chief->Moving(); }, 1.0));
    EXPECT_TRUE(Until([&] { return !chief->GetGameObject()->ActiveSelf(); }, 3.0));
    EXPECT_EQ(Current(chief->DoorAnimator.Get()), "door close");
}

TEST_F(IntroTest, AChiefSwitchedOffWhileRunningCountsAsGoneBehindAClosedDoor)
{
    L5::Chief* chief = MakeChief(false);
    Frames(1);
    chief->Run();
    ASSERT_TRUE(Until([&] { return chief->Moving(); }, 1.0));
    // Switching him off cuts the run short, so the state it would have reached must be set at
    // once: gone, not moving, and the door at the end of its closing clip rather than at its
    // start.
    chief->GetGameObject()->SetActive(false);
    EXPECT_TRUE(chief->IsGone());
    EXPECT_FALSE(chief->Moving());
    engine::TrackEntry* door = chief->DoorAnimator->GetAnimationState()->GetCurrent(0);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->AnimationName(), "door close");
    EXPECT_GE(door->TrackTime(), door->AnimationDuration());
    L5::Chief* restored = MakeChief(false, true);
    Frames(1);
    EXPECT_FALSE(restored->GetGameObject()->ActiveSelf());
}

TEST_F(IntroTest, TheStorytellerCountsHawkOnceAndTalksEveryTime)
{
    auto* teller = engine::GameObject::Create("Hawk")->AddComponent<L5::Storyteller>();
    teller->Bubble = MakeDialogue();
    Frames(1);
    // The dialogue is clicked through in each round so that the second use starts from a finished
    // one. Two talks must leave a single entry in the saved set.
    for (int i = 0; i < 2; ++i)
    {
        teller->OnUse();
        EXPECT_TRUE(teller->Bubble->GetGameObject()->ActiveSelf());
        EXPECT_TRUE(ClickThroughDialogue(teller->Bubble.Get()));
    }
    const auto& tellers = saves->_saveGame->TellersForAchieve;
    EXPECT_EQ(tellers.Count(), 1u);
    EXPECT_EQ(FalseGestures(), 0);
}

TEST_F(IntroTest, TheClosedDoorRefusesOnTheSpot)
{
    auto* door = AddInteractable<L5::ClosedDoor>("ClosedDoor", 1, 0.5f, true);
    Frames(1);
    // The refusal has to come from the tap itself: no target is left pending that could start a
    // walk later.
    door->OnMouseClick();
    EXPECT_EQ(FalseGestures(), 1);
    EXPECT_FALSE(player->PendingTarget);
    EXPECT_EQ(player->TargetInteractable.Get(), nullptr) << "no walk";
}

} // namespace
