// The core test scene's lever on the location test kit: the kit's bodies play a location's own key,
// and its stand-in skeletons, fader, dialogue box and save manager behave as the game's.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/coretest/Lever.h"
#include "tests/locations/support/LocationFixture.h"

namespace
{

using location_tests::BodyKey;

class LeverTest : public location_tests::LocationFixture
{
protected:
    std::vector<BodyKey> BodyAnimations() const override
    {
        // The key "action" leads to the animation "l0 - pull": 0.8 s long, not looping, with the
        // event PULL raised at 0.4 s. The first test looks for both names, so they must change
        // together.
        return {{"action", {"l0 - pull", 0.8f, false, {{0.4f, "PULL"}}}}};
    }
};

TEST_F(LeverTest, APullPlaysTheLocationsOwnKeyOnTheShownBodyAndReturnsToIdle)
{
    auto* lever = AddInteractable<coretest::Lever>("Lever", 0, 1.0f);
    lever->GetTransform()->SetPosition({3, 5});
    std::vector<std::string> events;
    // Subscribed before the click, so the event at 0.4 s cannot slip by. The handler writes to a
    // local vector by reference and must not fire once the test body has ended.
    girl->AnimationStateOf()->OnEvent.Add([&](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        events.push_back(e.Name());
    });
    lever->OnMouseClick();
    ASSERT_TRUE(StepFor([&] { return lever->Pulls > 0; }, 5.0));
    // Checked at the very step in which the pull is counted: the gesture is still on the body and
    // the player has not yet gone back to idle.
    EXPECT_EQ(Playing(girl), "l0 - pull");
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 2.0));
    EXPECT_EQ(std::count(events.begin(), events.end(), "PULL"), 1) << "the stand-in's timed event, once";
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u) << testing::PrintToString(Logs().Texts());
}

TEST_F(LeverTest, TheKitsStandInsFaderDialogueAndSaveManagerRun)
{
    auto* prop = engine::GameObject::Create("Prop");
    auto* skeleton = location_tests::AddStandInSkeleton(prop, {{"idle", 1.0f, true}, {"open", 0.5f}});
    EXPECT_EQ(skeleton->GetAnimationState()->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_TRUE(skeleton->GetAnimationState()->GetCurrent(0)->Loop());
    EXPECT_TRUE(skeleton->DataAsset.Data()->HasAnimation("open"));

    int fadedIn = 0;
    fader->FadedInDelegate.Add([&] { ++fadedIn; });
    fader->FadeIn(false, 4.0f);
    ASSERT_TRUE(StepFor([&] { return fadedIn > 0; }, 2.0));

    SpeechBubbleBig* box = MakeDialogue(2);
    box->GetGameObject()->SetActive(true);
    // The box needs a step after activation to stop game time. Clicking through it has to bring
    // the scale back to 1, because the save check below again waits for steps to take effect.
    E().Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ClickThroughDialogue(box));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    player->StartSaveCheck();
    ASSERT_TRUE(StepFor([&] { return PlayerCheckpoints() > 0; }, 2.0));
    EXPECT_EQ(EffectsPool::Instance(), effects);
}

} // namespace
