// The market's tap creatures and its storyteller.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "locations/location3/Fish.h"
#include "locations/location3/Flexy.h"
#include "locations/location3/FlexyHelper.h"
#include "locations/location3/Krancja.h"
#include "persistence/save/SaveGame.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using namespace InteractableObjects::Location3;

// The roll picks 0 to 39, 40 to 74 or 75 to 99, which is 40, 35 and 25 values. The table holds
// both ends of each range, so a limit that is off by one fails.
TEST(FishClick, FortyThirtyFiveTwentyFive)
{
    const std::pair<int, const char*> cases[] = {{0, "click"}, {39, "click"}, {40, "click2"}, {74, "click2"}, {75, "click3"}, {99, "click3"}};
    for (const auto& [r, click] : cases)
        EXPECT_STREQ(Fish::ClickFor(r), click) << r;
}

TEST_F(Location3Fixture, TheFishIsCollectedByTheFirstTapEvenMidAnimationAndLaterTapsOnlyAnimate)
{
    auto* fish = AddInteractable<Fish>("Fish", 0, 0.5f);
    fish->Animator = Skel("FishSkeleton", {{"idle", 1.0f, true}, {"click", 1.0f}, {"click2", 1.0f}, {"click3", 1.0f}});
    fish->SoundHelper = Sounds("FishSounds");
    E().Step();
    // Puts the fish in the busy state by hand. The tap must still record it, since collecting does
    // not depend on Usable while the animation does.
    fish->Usable = false; // mid-animation
    fish->OnMouseClick();
    EXPECT_TRUE(Saved<bool>(fish, "_collected"));
    EXPECT_EQ(Playing(fish->Animator.Get()), "") << "no animation while one runs";
    fish->Usable = true;
    fish->OnMouseClick();
    EXPECT_FALSE(fish->Usable);
    // The reaction is chosen at random, so only the start of its name is compared: "click",
    // "click2" and "click3" all pass.
    EXPECT_EQ(Playing(fish->Animator.Get()).rfind("click", 0), 0u);
    // All three reactions last one second, so this wait is long enough whichever was picked.
    StepSeconds(1.1);
    EXPECT_TRUE(fish->Usable);
    EXPECT_EQ(Playing(fish->Animator.Get()), "idle");
}

TEST_F(Location3Fixture, TheStorytellerIsRecordedOnceAndItsBubblePlaysEachTap)
{
    auto* teller = AddInteractable<Krancja>("Krancja", 0, 0.5f);
    auto* bubble = engine::GameObject::Create("KranBubble");
    bubble->SetActive(false);
    teller->Bubble = bubble;
    E().Step();
    for (int tap = 0; tap < 2; ++tap)
    {
        teller->OnMouseClick();
        EXPECT_TRUE(bubble->ActiveSelf());
        // Hidden again by hand, so the second tap has to show the bubble itself.
        bubble->SetActive(false);
    }
    const auto& tellers = saves->_saveGame->TellersForAchieve;
    int kran = 0;
    // Counts every equal entry and not just the presence of one, so a duplicate from the second
    // tap would give 2.
    for (size_t i = 0; i < tellers.Count(); ++i)
        kran += tellers[i] == "Kran";
    EXPECT_EQ(kran, 1);
}

TEST_F(Location3Fixture, FlexyPeeksOutAfterOneToSevenSecondsAndIsCollectedOnce)
{
    auto* helper = engine::GameObject::Create("FlexyHelper")->AddComponent<FlexyHelper>();
    auto* c = engine::GameObject::Create("FlexyWay")->AddComponent<engine::BoxCollider2D>();
    helper->ToDisable = engine::Array<engine::Handle<engine::Collider2D>>::Of({c});
    auto* flexy = AddInteractable<Flexy>("Flexy", 0, 0.5f);
    flexy->Animator = Skel("FlexySkeleton", {{"peek", 0.5f}});
    flexy->Animation = "peek";
    flexy->FlexyHelper = helper;
    E().Step();
    // One step has already run, so the lower bound leaves 0.02 s for time that may have been
    // counted off.
    EXPECT_GE(flexy->Delay(), 1.0f - 0.02f);
    EXPECT_LE(flexy->Delay(), 7.0f);
    // A little longer than the longest possible delay of 7 s, so the peek has to come whatever was
    // drawn.
    ASSERT_TRUE(StepFor([&] { return Playing(flexy->Animator.Get()) == "peek"; }, 7.1));
    // After the first peek the wait is fixed anew: it equals MinDelay, which is now at least 2 s.
    EXPECT_GE(flexy->MinDelay, 2.0f);
    EXPECT_FLOAT_EQ(flexy->Delay(), flexy->MinDelay);
    flexy->OnMouseClick();
    EXPECT_TRUE(helper->Collected);
    // The tap reaches this collider through the helper's list; Flexy has no link to it in this
    // test.
    EXPECT_FALSE(c->IsEnabled());
}

} // namespace
} // namespace location3_tests
