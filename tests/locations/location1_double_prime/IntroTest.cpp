/*
 * Covers the opening cutscene and the subtitles. The cutscene is woken with its Play flag on or
 * off: off only reveals the location, while on blocks the input, starts the girl's and the boss's
 * animations after a delay and reveals the location on an animation event. The subtitle test
 * instead enlarges the clock's step, to show that a line is not lost when a frame jumps past its
 * start.
 */
#include <gtest/gtest.h>

#include "core/input/InputController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/widgets/Text.h"
#include "locations/location1_double_prime/EvilGuy.h"
#include "locations/location1_double_prime/IntroCutscene.h"
#include "locations/location1_double_prime/Subtitles.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using l1pp_tests::Body;
using location1pp::IntroCutscene;

class IntroTest : public l1pp_tests::GunFixture
{
protected:
    std::vector<l1pp_tests::BodyKey> BodyAnimations() const override
    {
        // Both events fall well inside the 2 s animation, so the reveal and the return of the
        // input can be checked as separate moments.
        return {Body("intro", "girl intro", 2.0f, {{0.5f, "copter down"}, {1.0f, "copter again"}})};
    }

    // The cutscene's object is activated last, once Play and all its handles are set. The boss is
    // active from the start, so the tests read its `_loaded` flag to see whether the cutscene has
    // used it.
    IntroCutscene* MakeIntro(bool play)
    {
        engine::GameObject* o = Off("Intro");
        IntroCutscene* intro = o->AddComponent<IntroCutscene>();
        intro->Play = play;
        intro->ToActivate = Off("Location");
        intro->Bubble = Off("Bubble");
        intro->PlayerStart = {1.0f, 0.0f, 0.0f};
        engine::GameObject* bossObject = engine::GameObject::Create("Boss");
        auto* boss = bossObject->AddComponent<location1pp::EvilGuy>();
        boss->Animator = Rig("BossBody", {{"Location_1'' - intro_crushing_flycopter", 3.0f}});
        intro->Evil = boss;
        o->SetActive(true);
        return intro;
    }
};

TEST_F(IntroTest, WithoutPlayTheStartOnlyRevealsTheLocation)
{
    IntroCutscene* intro = MakeIntro(false);
    Frames(2);
    EXPECT_TRUE(intro->ToActivate->ActiveSelf());
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(intro->Evil->_loaded);
}

TEST_F(IntroTest, TheFirstCopterEventRevealsAndTheIntrosEndFreesTheInputAndOpensTheBubble)
{
    IntroCutscene* intro = MakeIntro(true);
    Frames(1);
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_TRUE(intro->Play);
    // Nearly a second passes with nothing played. The girl's intro then has to begin within the
    // next 0.2 s, together with the boss.
    Run(0.95);
    EXPECT_FALSE(intro->Evil->_loaded);
    ASSERT_TRUE(StepUntilPlaying(girl, "girl intro", 0.2));
    EXPECT_FALSE(intro->Play) << "cleared with the intro's start";
    EXPECT_TRUE(intro->Evil->_loaded);
    // Three frames are enough to place the player yet far short of the first event at 0.5 s, so
    // the location must still be hidden.
    Frames(3);
    EXPECT_NEAR(player->GetTransform()->position().x, 1.0f, 1e-4);
    EXPECT_FALSE(intro->ToActivate->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return intro->ToActivate->ActiveSelf(); }, 1.0));
    EXPECT_TRUE(input->GlobalBlocked);
    // The reveal alone does not free the input; that waits for the end of the 2 s animation.
    ASSERT_TRUE(RunUntil([&] { return !input->GlobalBlocked; }, 2.0));
    EXPECT_TRUE(intro->Bubble->ActiveSelf());
}

TEST_F(IntroTest, ASubtitleWhoseStartALongFrameJumpsOverStillShowsAndSoDoTheLaterOnes)
{
    engine::GameObject* o = Off("Subtitles");
    auto* subs = o->AddComponent<location1pp::Subtitles>();
    subs->Start = engine::Array<float>::Of({0.5f, 0.62f, 1.5f});
    subs->Duration = engine::Array<float>::Of({3.0f, 3.0f, 1.5f});
    subs->Phrase = engine::Array<engine::Handle<engine::Text>>::New(3);
    for (size_t i = 0; i < 3; ++i)
        subs->Phrase[i] = engine::GameObject::Create("Line")->AddComponent<engine::Text>();
    o->SetActive(true);
    E().Clock().frameStep = 0.25; // the clock steps 0.25, 0.5, 0.75: no step within 0.1 of 0.62
    // Eight steps of 0.25 s reach 2 s, past the last start at 1.5 s. The lines last until at least
    // 3 s, so all three should be visible.
    Frames(8);
    // The normal step is put back so that later frames do not run at 0.25 s.
    E().Clock().frameStep = 1.0 / 60.0;
    EXPECT_EQ(subs->Shown(), 3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_GT(subs->Phrase[i]->color().a, 0.0f) << "line " << i << " is fading in";
}

} // namespace
