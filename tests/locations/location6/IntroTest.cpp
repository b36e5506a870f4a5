// The forest's intro: its timeline with the autosave, the load path, and the grandmother.

#include <functional>

#include <gtest/gtest.h>

#include "persistence/save/SaveLoadMenu.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "frontend/cutscenes/IntroAutosave.h"
#include "locations/location6/Cutscene.h"
#include "locations/location6/Dragonfly.h"
#include "locations/location6/Grandmother.h"
#include "tests/locations/location6/Location6Fixture.h"

namespace location6_tests
{
namespace
{

using location6::Cutscene;
using location6::Dragonfly;
using location6::Grandmother;

class IntroTest : public Location6Fixture
{
protected:
    // `restore` runs between the intro's wake and its start, where a load writes the saved fields.
    Cutscene* MakeIntro(bool play, const std::function<void(Cutscene*)>& restore = {})
    {
        auto* o = engine::GameObject::Create("Intro");
        // The object stays inactive until its fields are set, so the wake at SetActive(true)
        // already sees Play and both dragonflies. No frame is stepped here; the intro's start
        // comes with the caller's first step, which leaves room for `restore` in between.
        o->SetActive(false);
        for (Dragonfly** f : {&fly1, &fly2})
            *f = engine::GameObject::Create("Fly")->AddComponent<Dragonfly>();
        auto* c = o->AddComponent<Cutscene>();
        c->Fly1 = fly1;
        c->Fly2 = fly2;
        c->Play = play;
        o->SetActive(true);
        // The default argument is an empty function, which tests false, so a fresh start skips
        // this.
        if (restore)
            restore(c);
        return c;
    }

    Grandmother* MakeGrandmother(bool introPlayed)
    {
        granny = Skeleton("Babka", {{"intro", 2.0f}, {"idle1", 2.0f, true}, {"idle2", 1.0f},
                                    {"reaction_to_grow", 1.0f}, {"reaction_to_grow2", 1.0f},
                                    {"outro_idle_to_shock", 1.0f}, {"outro_shock", 2.0f}, {"outro_laugh", 2.0f}});
        Grandmother* g = AddInteractable<Grandmother>("Grandmother", 0, 0.5f, false);
        g->GetGameObject()->SetActive(false);
        collider = g->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        // Starts disabled so that a test finding it enabled knows the grandmother did it.
        collider->SetEnabled(false);
        g->Animator = granny;
        g->Collider = collider;
        box = MakeDialogue(1);
        g->BubbleBig = box->GetGameObject();
        // The three goals start hidden and the old line shown, the reverse of what a finished
        // conversation must leave behind.
        for (engine::GameObject** line : {&goal1, &goal2, &goal3, &old1})
        {
            *line = engine::GameObject::Create("Line");
            (*line)->SetActive(line == &old1);
        }
        g->UIToActivateOnCompletion = goal1;
        g->UIToActivateOnCompletion2 = goal2;
        g->UIToActivateOnCompletion3 = goal3;
        g->UIToDeactivateOnCompletion = old1;
        // Equal bounds take the randomness out, and 100 is well above the few seconds these tests
        // step, so a random idle does not disturb the checks on what is playing.
        g->RandomlyActivateMin = g->RandomlyActivateMax = 100.0f;
        // Written before activation, since this flag decides whether she wakes frozen in "intro"
        // or goes straight to "idle1".
        SetField(g, "_introPlayed", introPlayed);
        g->GetGameObject()->SetActive(true);
        E().Step();
        return g;
    }

    Dragonfly* fly1 = nullptr;
    Dragonfly* fly2 = nullptr;
    engine::SkeletonAnimation* granny = nullptr;
    engine::BoxCollider2D* collider = nullptr;
    // The dialogue made by MakeGrandmother; null in tests that only build the intro.
    SpeechBubbleBig* box = nullptr;
    engine::GameObject* goal1 = nullptr;
    engine::GameObject* goal2 = nullptr;
    engine::GameObject* goal3 = nullptr;
    engine::GameObject* old1 = nullptr;
};

TEST_F(IntroTest, FreshStartCheckpointsShiftedInTheCutsceneThenPlaysAndFreesThePlayer)
{
    const float x0 = player->GetTransform()->position().x;
    const double start = engine::Time::timeAsDouble();
    Cutscene* intro = nullptr;
    const int checkpoints0 = SaveLoadMenu::CheckpointCount();
    // PrepareTexture returns a reference to a shared hook. The replacement captures locals of this
    // test, so the old hook is kept here and put back on the last line.
    const auto saved = IntroAutosave::PrepareTexture();
    double prepared = -1;
    IntroAutosave::PrepareTexture() = [&] { prepared = engine::Time::timeAsDouble() - start; };
    intro = MakeIntro(true);
    E().Step();
    EXPECT_EQ(SaveLoadMenu::CheckpointCount(), checkpoints0) << "the intro starts in this frame";
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    E().Step();
    ASSERT_EQ(SaveLoadMenu::CheckpointCount(), checkpoints0 + 1) << "one frame later";
    // What that checkpoint saw: the player shifted, in the cutscene, the intro still to play.
    EXPECT_NEAR(player->GetTransform()->position().x, x0 - 50.0f, 1e-4f);
    EXPECT_TRUE(intro->Play);

    ASSERT_TRUE(StepFor([&] { return prepared >= 0; }, 2.0));
    // At 60 frames a second this is 1 + 0.083 = 1.083 s. The tolerance of 0.02 is just over one
    // frame (0.0167 s), so a wait that is two frames off fails.
    EXPECT_NEAR(prepared, 1.0 + 5.0 / 60.0, 0.02) << "the start frame, a frame, 1 s, three frames";
    ASSERT_TRUE(StepFor([&] { return Playing(girl) == "intro1"; }, 1.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 1.5, 0.05);
    // The shift is undone only around the start of intro1, so two frames are allowed before the
    // position is compared.
    E().Step(2);
    EXPECT_NEAR(player->GetTransform()->position().x, x0, 1e-4f);
    EXPECT_FALSE(fly1->Active);

    // The rest of the timeline follows from intro1 starting at 1.5 s and lasting 10 s: the
    // dragonflies fly at about 11.5 s, Play clears at about 12.53 s and the player is freed at 14
    // s. The order matters, as a save made before Play clears would play the intro again.
    ASSERT_TRUE(StepFor([&] { return fly1->Active; }, 11.0)) << "at the end of intro1";
    EXPECT_TRUE(fly2->Active);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene) << "the idle request waits out the 14 s";
    EXPECT_TRUE(intro->Play);
    ASSERT_TRUE(StepFor([&] { return !intro->Play; }, 2.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 12.5 + 2.0 / 60.0, 0.03);
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 2.0));
    EXPECT_NEAR(engine::Time::timeAsDouble() - start, 14.0, 0.05);
    EXPECT_TRUE(Logs().ContainsSubstring("SaveLoadMenu: autosave"));
    IntroAutosave::PrepareTexture() = saved;
}

TEST_F(IntroTest, ALaterSaveOnlySetsTheDragonfliesFlying)
{
    // Compared after three frames, by which time a playing intro would already have made its
    // checkpoint.
    const int before = PlayerCheckpoints();
    MakeIntro(false);
    E().Step(3);
    EXPECT_TRUE(fly1->Active && fly2->Active);
    EXPECT_EQ(PlayerCheckpoints(), before);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
}

TEST_F(IntroTest, RestoringTheIntrosCheckpointShiftsThePlayerOnceAndBringsItBack)
{
    const engine::Vector3 spot = player->GetTransform()->position();
    const engine::Vector3 shifted = spot + engine::Vector3{-50.0f, 0.0f, 0.0f};
    // The wake has already moved the player by -50. The restore then writes the saved position,
    // which includes that shift, so the result must be 50 units from the spot and not 100.
    Cutscene* intro = MakeIntro(true, [&](Cutscene*) { player->GetTransform()->SetPosition(shifted); });
    E().Step(2);
    EXPECT_EQ(player->GetTransform()->position(), shifted) << "the saved shift is not added again";
    // Together with the two frames above this passes the 1.5 s mark where intro1 begins and the
    // player returns. It is far short of 12.5 s, so Play must still be set.
    StepSeconds(1.6);
    EXPECT_EQ(player->GetTransform()->position(), spot);
    EXPECT_TRUE(intro->Play);
}

TEST_F(IntroTest, ALaterSaveOfAnUnsavedPlayerLeavesItOnItsSpot)
{
    // The scene says the intro is to play, so its wake shifts the player; the restored save says
    // it was played.
    const engine::Vector3 spot = player->GetTransform()->position();
    // Play changes after the wake has shifted the player but before the start, so the start has to
    // take back a shift made for an intro that will not run.
    MakeIntro(true, [](Cutscene* c) { c->Play = false; });
    E().Step(2);
    EXPECT_EQ(player->GetTransform()->position(), spot);
    EXPECT_TRUE(fly1->Active);
}

TEST_F(IntroTest, DragonfliesHoldStillWhileARestoreIsUnderWay)
{
    MakeIntro(false);
    E().Step();
    ASSERT_TRUE(fly1->Active);
    fly1->Speed = 1.0f;
    const float x = fly1->GetTransform()->position().x;
    // The dragonfly remains active with a speed of 1, so only the Loading flag can hold it. The
    // exact comparison allows no drift at all, and clearing the flag must let it go on towards
    // smaller x.
    saves->Loading = true;
    E().Step(5);
    EXPECT_EQ(fly1->GetTransform()->position().x, x);
    saves->Loading = false;
    E().Step(5);
    EXPECT_LT(fly1->GetTransform()->position().x, x);
}

TEST_F(IntroTest, GrandmotherWaitsFrozenUntilTheTotemWakesHer)
{
    Grandmother* g = MakeGrandmother(false);
    EXPECT_EQ(Playing(granny), "intro");
    // "intro" lasts 2 s, so three seconds would have carried her past it if the track were
    // running.
    StepSeconds(3.0);
    EXPECT_EQ(Playing(granny), "intro") << "held on its first frame";
    EXPECT_FALSE(collider->IsEnabled());
    g->StartIntro();
    // The flag is set as soon as StartIntro returns, while the collider comes on only when the
    // animation gives way to "idle1".
    EXPECT_TRUE(GetField<bool>(g, "_introPlayed"));
    ASSERT_TRUE(StepFor([&] { return Playing(granny) == "idle1"; }, 2.5));
    EXPECT_TRUE(collider->IsEnabled());
}

TEST_F(IntroTest, RestoredGrandmotherIdlesAndReactsToGrowth)
{
    Grandmother* g = MakeGrandmother(true);
    EXPECT_EQ(Playing(granny), "idle1");
    EXPECT_TRUE(collider->IsEnabled());
    // Only the first element spells out its type, and the others take theirs from it. Sizes 2 and
    // 3 share one reaction. Each round waits for "idle1" again so that the next reaction starts
    // from the idle.
    for (auto [size, reaction] : {std::pair{1, "reaction_to_grow"}, {2, "reaction_to_grow2"}, {3, "reaction_to_grow2"}})
    {
        g->ChameleonGrowth(size);
        EXPECT_EQ(Playing(granny), reaction) << size;
        ASSERT_TRUE(StepFor([&] { return Playing(granny) == "idle1"; }, 1.5)) << size;
    }
}

TEST_F(IntroTest, GirlsConversationHandsOutTheGoalsOnce)
{
    Grandmother* g = MakeGrandmother(true);
    g->OnUse();
    EXPECT_TRUE(box->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(player->HasPendingTarget());
    ASSERT_TRUE(ClickThroughDialogue(box));
    EXPECT_TRUE(goal1->ActiveSelf() && goal2->ActiveSelf() && goal3->ActiveSelf());
    EXPECT_FALSE(old1->ActiveSelf());
    EXPECT_TRUE(GetField<bool>(g, "_dialogFinished"));

    // Hidden by hand, because a goal that was still showing could not reveal a second handing out.
    goal2->SetActive(false);
    g->OnUse();
    ASSERT_TRUE(ClickThroughDialogue(box));
    EXPECT_FALSE(goal2->ActiveSelf()) << "a second close hands out nothing";
}

TEST_F(IntroTest, CubeHeadGetsAShortBubbleAndNoGoals)
{
    Grandmother* g = MakeGrandmother(true);
    BecomeCube();
    // The uneven scale and the z of 3 make the bubble's placement visible: it must keep its own x
    // of 7, and its y scale must come out as 1 / 4 = 0.25 against the player's 4.
    player->GetTransform()->SetLocalScale({2.0f, 4.0f, 1.0f});
    player->GetTransform()->SetPosition({0, 0, 3.0f});
    auto* bubbleObject = engine::GameObject::Create("CubeBubble");
    bubbleObject->SetActive(false);
    bubbleObject->GetTransform()->SetPosition({7, 8, 0});
    auto* bubble = bubbleObject->AddComponent<SpeechBubble>();
    g->CubeBubble = bubble;
    // Cleared beforehand so that the check after the skip proves the bubble's end makes her usable
    // again.
    g->Usable = false;
    g->OnUse();
    EXPECT_TRUE(bubbleObject->ActiveSelf());
    EXPECT_EQ(player->CurrentSpeechBubble.Get(), bubble);
    const engine::Vector3 at = bubbleObject->GetTransform()->position();
    EXPECT_FLOAT_EQ(at.x, 7.0f);
    EXPECT_FLOAT_EQ(at.z, -12.5f);
    EXPECT_FLOAT_EQ(bubbleObject->GetTransform()->localScale().y, 0.25f);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerTalking);
    EXPECT_FALSE(box->GetGameObject()->ActiveSelf());
    // The skip is fired directly, without waiting for the bubble. Both events must then have no
    // listeners, including OnGoingToEnd, which was not invoked here; a listener left behind would
    // fire again the next time the bubble is used.
    bubble->OnSkip.Invoke();
    EXPECT_TRUE(g->Usable);
    EXPECT_EQ(bubble->OnSkip.Count(), 0u);
    EXPECT_EQ(bubble->OnGoingToEnd.Count(), 0u);
    EXPECT_FALSE(goal1->ActiveSelf());
}

} // namespace
} // namespace location6_tests
