#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/input/InputController.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location7/Illusionist.h"
#include "locations/location7/Prikoluha1.h"
#include "locations/location7/Prikoluha2.h"
#include "locations/location7/Prikoluha3.h"
#include "locations/location7/Storyteller.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"
#include "tests/locations/location7/FairFixture.h"

using namespace InteractableObjects::Location7;

namespace location7_tests
{
namespace
{

class CharactersTest : public FairFixture
{
protected:
    // Puts the skeleton on the character's own object. `anims` must name the animations the
    // character plays in the test.
    template <class T>
    T* Character(const std::string& name, const Anims& anims)
    {
        auto* c = AddInteractable<T>(name, 1, 0.5f);
        c->Animator = Skeleton(c->GetGameObject(), anims);
        return c;
    }
    // The collection requests that reached the hint journal (it has no book here: each is one line).
    size_t CollectionRequests(const std::string& id)
    {
        // Scans the whole log, so the number is cumulative: a count that stays at 1 after another
        // tap means that no second request was made. The quotes around the id keep longer ids from
        // matching.
        size_t n = 0;
        for (const auto& t : Logs().Texts())
            n += t.find("\"" + id + "\" is not collected") != std::string::npos ? 1 : 0;
        return n;
    }
    const Anims prankster1{{"idle_WITH_ROOT", 1.0f}, {"click", 0.3f}, {"click2", 0.3f}};
};

TEST_F(CharactersTest, TheFirstPranksterJoinsTheBookOnceAndRestsUntappable)
{
    // Collection requests go through this controller, so it has to exist before the tap.
    engine::GameObject::Create("Hints")->AddComponent<HintWindowController>();
    auto* p = Character<Prikoluha1>("Prikoluha1", prankster1);
    p->Animations = engine::Array<std::string>::Of({"click", "click2"});
    p->Collider = p->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    Frames(1);
    p->Init();
    p->Usable = false;
    p->OnMouseClick();
    EXPECT_EQ(CollectionRequests("Magic_Poc"), 1u) << "collected even when not usable";
    EXPECT_EQ(Current(p->Animator.Get(), 1), "") << "nothing else while not usable";
    p->Usable = true;
    p->OnMouseClick();
    EXPECT_EQ(CollectionRequests("Magic_Poc"), 1u);
    EXPECT_EQ(Current(p->Animator.Get(), 1), "click");
    // The reaction plays on track 1 while the idle stays on track 0 with a time scale of 0, held
    // in its pose.
    EXPECT_EQ(p->Animator->GetAnimationState()->GetCurrent(0)->TimeScale(), 0.0f) << "the idle is frozen";
    EXPECT_FALSE(p->Usable);
    // 0.4 s is longer than the 0.3 s reaction, so what follows is the rest.
    Seconds(0.4);
    EXPECT_FALSE(p->Collider->IsEnabled()) << "resting";
    Seconds(10.0);
    EXPECT_TRUE(p->Usable);
    EXPECT_TRUE(p->Collider->IsEnabled() || Current(p->Animator.Get()) == "idle_WITH_ROOT");
    // The tap made while not usable did not use up a turn: the first real reaction was "click", so
    // this one is the second in the list.
    p->OnMouseClick();
    EXPECT_EQ(Current(p->Animator.Get(), 1), "click2") << "the tap animations take turns";
}

TEST_F(CharactersTest, TheFirstPranksterIgnoresTapsWhileTheInputIsBlocked)
{
    engine::GameObject::Create("Hints")->AddComponent<HintWindowController>();
    auto* p = Character<Prikoluha1>("Prikoluha1", prankster1);
    Frames(1);
    // Blocked input stops even the collecting, which a character that is merely not usable still
    // does.
    input->Blocked = true;
    p->OnMouseClick();
    EXPECT_EQ(CollectionRequests("Magic_Poc"), 0u);
}

TEST_F(CharactersTest, PranksterTwoAndThreeAreUsableAfterALoadTakenMidReaction)
{
    auto* two = Character<Prikoluha2>("Prikoluha2", {{"idle_WITH_ROOT", 1.0f, true}, {"reaction", 0.3f}});
    auto* three = Character<Prikoluha3>("Prikoluha3", {{"idle", 1.0f, true}, {"jump", 0.3f}, {"cutscene_jump", 0.3f}});
    // The restored fields of a save taken while they reacted.
    two->Usable = false;
    three->Usable = false;
    // One frame is enough for both to become usable again; otherwise the saved false would leave
    // them untappable for good.
    Frames(1);
    EXPECT_TRUE(two->Usable);
    EXPECT_TRUE(three->Usable);
    two->OnMouseClick();
    three->OnMouseClick();
    // The second taps arrive during the reactions and must not disturb them.
    two->OnMouseClick();
    three->OnMouseClick();
    EXPECT_EQ(Current(two->Animator.Get(), 1), "reaction");
    // The third prankster jumps on track 0 in place of its idle, so it has to return to "idle" by
    // itself; the second only empties track 1.
    EXPECT_EQ(Current(three->Animator.Get()), "jump");
    Seconds(0.4);
    EXPECT_TRUE(two->Usable);
    EXPECT_EQ(Current(two->Animator.Get(), 1), "");
    EXPECT_EQ(Current(three->Animator.Get()), "idle");
    // Starts the jump from outside with Usable cleared by hand, so only the end of that animation
    // can make the character usable again.
    three->Animator->GetAnimationState()->SetAnimation(0, "cutscene_jump", false);
    three->Usable = false;
    Seconds(0.4);
    EXPECT_TRUE(three->Usable) << "the outro's jump ends like a tapped one";
}

TEST_F(CharactersTest, TheStorytellerCountsItsKeyOnceAndVariesOnlyAtALoopEnd)
{
    auto* teller = Character<Storyteller>("Storyteller", {{"idle", 1.0f, true}, {"idle2", 0.5f}, {"idle3", 0.5f}});
    // Equal bounds turn the random delay into exactly 0.5 s.
    teller->RandomlyActivateMin = teller->RandomlyActivateMax = 0.5f;
    auto* bubble = engine::GameObject::Create("TellerBubble");
    bubble->SetActive(false);
    teller->Bubble = bubble;
    Frames(1);
    // At 0.7 s the delay is over, but the one-second idle is not. The variation starts at the loop
    // end near 1.0 s, is seen at 1.1 s and has ended by 1.7 s.
    Seconds(0.7);
    EXPECT_EQ(Current(teller->Animator.Get()), "idle") << "the delay ran out mid-loop";
    Seconds(0.4);
    const std::string variation = Current(teller->Animator.Get());
    EXPECT_TRUE(variation == "idle2" || variation == "idle3") << variation;
    Seconds(0.6);
    EXPECT_EQ(Current(teller->Animator.Get()), "idle");

    teller->OnUse();
    // Hidden by hand, so that the second use has to open it again, while the key in the save is
    // still counted once.
    bubble->SetActive(false);
    teller->OnUse();
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_EQ(saves->_saveGame->TellersForAchieve.Count(), 1u);
    EXPECT_TRUE(saves->_saveGame->TellersForAchieve.Contains("Levitaci"));
}

// The girl's bubble is a plain object that is just shown, while the cube's carries a SpeechBubble
// whose events end the talk.
class IllusionistTest : public CharactersTest
{
protected:
    void SetUp() override
    {
        CharactersTest::SetUp();
        // All three idles last 0.5 s, which the test of their shares relies on to get one choice
        // per step.
        illusionist = Character<Illusionist>("Illusionist", {{"01 - idle", 0.5f}, {"02 - idle 2", 0.5f},
                                                             {"03 - idle 3", 0.5f}, {"05 - win reaction", 0.3f},
                                                             {"06 - cutscene intro", 0.5f}});
        girlBubble = engine::GameObject::Create("GirlBubble");
        girlBubble->SetActive(false);
        illusionist->Bubble = girlBubble;
        auto* cubeBubbleObject = engine::GameObject::Create("CubeBubble");
        cubeBubbleObject->SetActive(false);
        illusionist->CubeBubble = cubeBubbleObject->AddComponent<SpeechBubble>();
        Frames(1);
        illusionist->Init();
    }
    Illusionist* illusionist = nullptr;
    engine::GameObject* girlBubble = nullptr;
};

TEST_F(IllusionistTest, TheGirlOpensHerDialogueWithoutAStateChange)
{
    // Compared with the state before the use, so the test does not depend on which state that is.
    const StateID before = player->CurrentStateID();
    illusionist->OnUse();
    EXPECT_TRUE(girlBubble->ActiveSelf());
    EXPECT_EQ(player->CurrentStateID(), before);
}

TEST_F(IllusionistTest, TheCubeTalksInItsBubbleAndIsFreeAgainWhenItEndsOrIsSkipped)
{
    BecomeCube();
    // Runs the same talk twice, once for each way it can end. The forced idle at the top gives
    // both passes the same start.
    for (bool skip : {false, true})
    {
        player->SetTransitionForce(Transition::PlayerIdle);
        // Cleared beforehand, so that the true found below must come from the bubble's event.
        illusionist->Usable = false;
        illusionist->OnUse();
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerTalking);
        EXPECT_EQ(player->CurrentSpeechBubble.Get(), illusionist->CubeBubble.Get());
        if (skip)
            illusionist->CubeBubble->OnSkip.Invoke();
        else
            illusionist->CubeBubble->OnGoingToEnd.Invoke();
        EXPECT_TRUE(illusionist->Usable);
        // The player is expected back in idle only after the bubble is hidden as well, within
        // three frames.
        illusionist->CubeBubble->GetGameObject()->SetActive(false);
        Frames(3);
        EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle) << (skip ? "skipped" : "ended");
    }
}

TEST_F(IllusionistTest, AWinInterruptsTheIdlesAndTheIdleLoopsAgain)
{
    // Stops 0.2 s into a 0.5 s idle, so the win reaction has to cut it short and not wait for its
    // end.
    Seconds(0.2);
    illusionist->ModalCompleted();
    EXPECT_EQ(Current(illusionist->Animator.Get()), "05 - win reaction");
    // The 0.3 s reaction is over, and the idle that follows has run for only about 0.1 s, too
    // short for another choice.
    Seconds(0.4);
    EXPECT_EQ(Current(illusionist->Animator.Get()), "01 - idle");
    EXPECT_TRUE(illusionist->Animator->GetAnimationState()->GetCurrent(0)->Loop());
}

TEST_F(IllusionistTest, TheIdlesSplitAboutThirtyTwentyFiveAndFortyFivePercent)
{
    // A fixed seed makes the draws the same on each run, so the shares cannot fail by chance.
    engine::Random::InitState(11);
    std::map<std::string, int> chosen;
    auto* state = illusionist->Animator->GetAnimationState();
    // Counts starts, so an idle chosen twice in a row counts twice.
    state->OnStart.Add([&chosen](engine::TrackEntry* e) { ++chosen[e->AnimationName()]; });
    constexpr int kCompletions = 10000;
    // Each advance is exactly one idle long and so brings one completion and one new choice.
    for (int i = 0; i < kCompletions; ++i)
        illusionist->Animator->Advance(0.5f);
    const double n = kCompletions;
    // With 10000 draws the standard deviation of a share is at most 0.005, so a tolerance of 0.02
    // is about four of them and still tells 0.25 from 0.30.
    EXPECT_NEAR(chosen["02 - idle 2"] / n, 0.30, 0.02);
    EXPECT_NEAR(chosen["03 - idle 3"] / n, 0.25, 0.02);
    EXPECT_NEAR(chosen["01 - idle"] / n, 0.45, 0.02);
}

} // namespace
} // namespace location7_tests
