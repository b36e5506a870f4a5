/*
 * Follows a speech bubble by stepping the engine and reading track 0 of its skeleton. One test
 * goes through the whole run of "show_up", the story and "hide_bubbles", checking the player's
 * state, the shadow's alpha and the journal number on the way. The other checks that a different
 * story stays on screen. StoryAnimation is set before the first step, which is when the bubble
 * starts.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "frontend/hud/SpeechBubble.h"
#include "tests/core/support/GameplayFixture.h"

using engine::GameObject;

namespace
{

// A story bubble over the player with its shadow, in a scene whose hint window takes the journal
// page the first story opens.
class InterfaceBubbleTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // Carries no pages or tabs; these tests read just its CurrentJournal.
        window = GameObject::Create("HintButton")->AddComponent<HintWindowController>();
        bubbleObject = GameObject::Create("Bubble");
        skeleton = bubbleObject->AddComponent<engine::SkeletonAnimation>();
        skeleton->DataAsset = engine::SkeletonDataAsset::Load("InterfaceBubble");
        skeleton->Initialize(true);
        shadow = GameObject::Create("Shadow")->AddComponent<engine::SpriteRenderer>();
        bubble = bubbleObject->AddComponent<ui::SpeechBubble>();
        bubble->Animator = skeleton;
        bubble->Shadow = shadow;
    }
    std::string Playing() const
    {
        auto* entry = skeleton->GetAnimationState()->GetCurrent(0);
        return entry ? entry->AnimationName() : "";
    }
    // Steps until the bubble's track shows `animation`, at most `seconds` of game time.
    bool StepUntilPlaying(const std::string& animation, double seconds = 3.0)
    {
        // Turns seconds into a step limit at 60 steps a second: the default of 3.0 allows 180
        // steps. False means that the limit ran out.
        return E().StepUntil([&] { return Playing() == animation; }, static_cast<int>(seconds * 60));
    }

    HintWindowController* window = nullptr;
    GameObject* bubbleObject = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::SpriteRenderer* shadow = nullptr;
    ui::SpeechBubble* bubble = nullptr;
};

TEST_F(InterfaceBubbleTest, TheFirstStoryShowsUpHoldsThePlayerThinkingThenHidesAndOpensTheJournalPage)
{
    bubble->StoryAnimation = "story_1_3";
    E().Step();
    EXPECT_EQ(Playing(), "show_up");
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerAnimating);
    EXPECT_EQ(Broadcasts().back(), "bubble_thinking");
    // One step into the fade the alpha is still close to zero. The final value is checked after
    // the story has started.
    EXPECT_LT(shadow->color().a, 0.02f) << "the shadow fades in";

    ASSERT_TRUE(StepUntilPlaying("story_1_3"));
    E().AdvanceTime(0.3);
    EXPECT_NEAR(shadow->color().a, 0.4196f, 1e-4f);
    ASSERT_TRUE(StepUntilPlaying("hide_bubbles"));
    EXPECT_EQ(window->CurrentJournal, 1);
    // Slightly longer than the half-second fade, so a fade that ends between two steps is still
    // over by now.
    E().AdvanceTime(0.55);
    EXPECT_NEAR(shadow->color().a, 0.0f, 1e-4f) << "faded out in half a second";
    // The object outlives the fade: it is deactivated later, within 60 steps, and the player is
    // idle again by then.
    ASSERT_TRUE(E().StepUntil([&] { return !bubbleObject->ActiveSelf(); }, 60));
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    EXPECT_EQ(shadow->color(), engine::Color(1, 1, 1, 0));
}

TEST_F(InterfaceBubbleTest, OtherStoriesStayVisibleAndOtherCompletionsChangeNothing)
{
    bubble->StoryAnimation = "story_2_1";
    E().Step();
    ASSERT_TRUE(StepUntilPlaying("story_2_1"));
    E().AdvanceTime(2.0);
    EXPECT_EQ(Playing(), "story_2_1");
    EXPECT_TRUE(bubbleObject->ActiveSelf());
    EXPECT_EQ(window->CurrentJournal, 0);

    // Played without looping, so that it reaches a completion that the bubble could react to.
    skeleton->GetAnimationState()->SetAnimation(0, "story_2_1", false);
    E().AdvanceTime(1.5);
    EXPECT_EQ(Playing(), "story_2_1") << "a replayed story's completion starts nothing";
    EXPECT_TRUE(bubbleObject->ActiveSelf());
}

} // namespace
