/*
 * Tests the scenes that frame the location: the timed intro with its hand-over to the player, the
 * entrance on the fourth screen, and the totem's talk. The intro tests build the whole cast
 * through one helper, run a frame so that the cutscene starts, and then advance time to check
 * poses and positions around its marks. The other tests wire their own objects and set saved flags
 * before the first frames, so that a fresh start and a load can be compared.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/inventory/InventoryOnFloorObject.h"
#include "core/speech/SpeechBubble.h"
#include "locations/location1_prime/Cutscene.h"
#include "locations/location1_prime/Cutscene14.h"
#include "locations/location1_prime/SaveHelper1_4.h"
#include "locations/location1_prime/Snail.h"
#include "locations/location1_prime/Totem.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

class FrameTest : public PrimeFixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {{"thinking", A("thinking_anim", 0.5f)}, {"outro3", A("outro3_anim", 1.0f)}, {"outro4", A("outro4_anim", 1.0f)}};
    }

    // The intro's cast; the intro girl's own animation lasts `girlSeconds`.
    Location1_::Cutscene* MakeIntro(float girlSeconds, bool play = true)
    {
        engine::GameObject* o = engine::GameObject::Create("Cutscene");
        // The cutscene stays inactive until its cast is complete, so code run on activation finds
        // its references set.
        o->SetActive(false);
        auto* c = o->AddComponent<Location1_::Cutscene>();
        c->Play = play;
        const auto intro = A("intro cutscene", 4.0f);
        c->Mechanism2 = Skel("Mechanism2", {A("still"), intro});
        c->Totem1 = Skel("Totem1", {A("still"), intro});
        c->Totem2 = Skel("Totem2", {A("still"), intro});
        c->EvilGuy = Skel("EvilGuy", {A("still"), A("Location 1' - intro", 10.0f)});
        // The second animation's length decides when the hand-over comes: 20 s ends in time, 40 s
        // outlasts the cutscene's last step. "side" is there to be played on another track.
        c->Girl = Skel("IntroGirl", {A("still"), A("Location01'_cutscene_intro(fixed_root_test)", girlSeconds),
                                     A("01 - idle", 1.0f), A("side", 0.5f)});
        snail = engine::GameObject::Create("Snail")->AddComponent<Location1_::Snail>();
        snail->Animator = Skel(snail->GetGameObject(), {A("still"), A("cutscene_intro_wake_up!", 1.0f),
                                                       A("1s2_idle_nosync", 1.0f), A("1s2_idle_sync", 1.0f)});
        c->Snail = snail;
        c->Player = player->GetTransform();
        bubble2 = engine::GameObject::Create("Bubble2");
        bubble1 = engine::GameObject::Create("Bubble1");
        bubble2->SetActive(false);
        bubble1->SetActive(false);
        c->Bubble2GO = bubble2;
        c->BubbleGO = bubble1;
        totem = engine::GameObject::Create("Totem")->AddComponent<Location1_::Totem>();
        totem->Animator = Skel(totem->GetGameObject(), {A("still"), A("totem_glow", 1.0f, true)});
        c->Totem = totem;
        engine::GameObject* init = engine::GameObject::Create("InitPos");
        init->GetTransform()->SetPosition(engine::Vector3(3.0f, 1.0f, 0.0f));
        c->InitPos = init->GetTransform();
        c->SoundHelper = Sounds("IntroSounds");
        o->SetActive(true);
        return c;
    }

    // Filled by MakeIntro and null before it; bubble1 is the cutscene's BubbleGO and bubble2 its
    // Bubble2GO.
    Location1_::Snail* snail = nullptr;
    Location1_::Totem* totem = nullptr;
    engine::GameObject* bubble1 = nullptr;
    engine::GameObject* bubble2 = nullptr;
};

TEST_F(FrameTest, ALoadOfTheArrivalAutosaveDoesNotMoveThePlayerOffAgain)
{
    const engine::Vector3 start = player->GetTransform()->position();
    MakeIntro(20.0f);
    // As the restore leaves it between the scene's creation and the first frame: already off-screen.
    player->GetTransform()->SetPosition(start - engine::Vector3(50.0f, 0.0f, 0.0f));
    Frames(1);
    // The intro puts the player 50 units to the left of the start. Taking 50 off the restored
    // position again would leave it at start.x - 100.
    EXPECT_FLOAT_EQ(player->GetTransform()->position().x, start.x - 50.0f);
}

TEST_F(FrameTest, TheIntroKeepsItsMarksAndHandsOverWhenTheGirlFinishes)
{
    const engine::Vector3 start = player->GetTransform()->position();
    Location1_::Cutscene* intro = MakeIntro(20.0f);
    Frames(1);
    const double t0 = engine::Time::timeAsDouble();
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_FLOAT_EQ(player->GetTransform()->position().x, start.x - 50.0f);
    EXPECT_EQ(intro->Girl->GetAnimationState()->TimeScale(), 0.0f);
    // Waits until a mark counted from t0 rather than for a span, so frame rounding does not add up
    // over 30 s. Marks have to be given in rising order.
    auto at = [&](double s) { Seconds(s - (engine::Time::timeAsDouble() - t0)); };

    at(0.98);
    // The girl is held at time scale 0 until about 1 s. Her 20 s animation therefore ends at 21 s
    // and not at 20 s.
    EXPECT_EQ(intro->Girl->GetAnimationState()->TimeScale(), 0.0f);
    at(1.05);
    EXPECT_EQ(intro->Girl->GetAnimationState()->TimeScale(), 1.0f);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    at(17.25);
    // Marks are checked in pairs, just before and just after, so an event that comes early fails
    // as surely as one that comes late.
    EXPECT_FALSE(bubble2->ActiveSelf());
    at(17.33);
    EXPECT_TRUE(bubble2->ActiveSelf());
    // The girl's intro ends at 21 s; the hand-over follows a frame and 0.3 s later.
    at(21.2);
    EXPECT_TRUE(intro->Play);
    at(21.4);
    EXPECT_FALSE(intro->Play);
    EXPECT_FALSE(intro->Girl->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FLOAT_EQ(player->GetTransform()->position().x, 3.0f);
    // InitPos has z 0, so the hand-over takes x from it but sets a depth of its own.
    EXPECT_FLOAT_EQ(player->GetTransform()->position().z, -4.0f);
    at(24.33);
    EXPECT_EQ(Now(snail->Animator.Get()), "still");
    at(24.4);
    EXPECT_EQ(Now(snail->Animator.Get()), "cutscene_intro_wake_up!");
    at(25.2);
    // The wake-up lasts 1 s and began after 24.33 s, so at 25.2 s it has not run out: the idle
    // replaces it before its end.
    EXPECT_EQ(Now(snail->Animator.Get()), "1s2_idle_nosync");
    at(28.63);
    EXPECT_FALSE(bubble1->ActiveSelf());
    at(28.7);
    EXPECT_TRUE(bubble1->ActiveSelf());
    // The request at 29.66 s falls inside the cutscene's 29.5 s and is ignored.
    at(30.3);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    at(30.6);
    // The player entered the cutscene state at about 1 s, and 29.5 s later is 30.5 s, which lies
    // between these two checks.
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerIdle);
    EXPECT_EQ(Now(totem->Animator.Get()), "totem_glow");
    EXPECT_FALSE(Logs().Contains("Location1_.Cutscene: the intro girl did not finish in time; handing over now"));
}

TEST_F(FrameTest, AnotherTrackOfTheGirlDoesNotHandOverAndALateGirlIsHandedOverAtTheLastStep)
{
    Location1_::Cutscene* intro = MakeIntro(40.0f);
    Frames(1);
    Seconds(1.1);
    // Plays for 0.5 s on track 1 while the intro goes on. The 2 s wait covers that completion and
    // the 0.3 s hand-over delay, so a handler that ignored the track number would already have
    // cleared Play.
    intro->Girl->GetAnimationState()->SetAnimation(1, "side", false);
    Seconds(2.0);
    EXPECT_TRUE(intro->Play) << "a track-1 completion is not the intro's end";
    // Brings the total to about 30.1 s, while the girl's 40 s animation would run until about 41
    // s. The hand-over must therefore have come from the last step, which also logs the line
    // checked below.
    Seconds(27.0);
    EXPECT_FALSE(intro->Play);
    EXPECT_FLOAT_EQ(player->GetTransform()->position().x, 3.0f);
    EXPECT_TRUE(Logs().Contains("Location1_.Cutscene: the intro girl did not finish in time; handing over now"));
}

TEST_F(FrameTest, ALaterStartShowsTheRestingPosesAtOnce)
{
    Location1_::Cutscene* intro = MakeIntro(20.0f, false);
    Frames(2);
    for (engine::SkeletonAnimation* s : {intro->Mechanism2.Get(), intro->Totem1.Get(), intro->Totem2.Get()})
    {
        engine::TrackEntry* e = s->GetAnimationState()->GetCurrent(0);
        // Stops the test here if nothing plays, as the next lines dereference the entry.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->AnimationName(), "intro cutscene");
        // The intro pose is 4 s long, so a track time of at least 4 after only two frames means
        // that the animation was moved to its end and not played from the beginning.
        EXPECT_GE(e->TrackTime(), 4.0f);
    }
    EXPECT_FALSE(intro->EvilGuy->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(intro->Girl->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Now(snail->Animator.Get()), "1s2_idle_nosync");
    EXPECT_EQ(Now(totem->Animator.Get()), "totem_glow");
    EXPECT_FALSE(input->GlobalBlocked);
}

TEST_F(FrameTest, TheFourthScreensEntranceAndMugHappenOnce)
{
    // Builds a helper, mug and cutscene wired to each other. The flags are written before any
    // frame runs, so the start code reads them as it would after a load.
    auto make = [&](bool played, bool mugTaken) {
        auto* helper = engine::GameObject::Create("SaveHelper1_4")->AddComponent<Location1_::SaveHelper1_4>();
        helper->CutscenePlayed = played;
        Put<bool>(helper, "SaveHelper1_4", "_mugTaken", mugTaken);
        auto* mug = engine::GameObject::Create("Mug")->AddComponent<InventoryOnFloorObject>();
        helper->Mug = mug;
        auto* scene = engine::GameObject::Create("Cutscene14")->AddComponent<Location1_::Cutscene14>();
        scene->SaveHelper = helper;
        scene->Antagonist = Skel("Antagonist", {A("still"), A("Location 1'4 - enterence", 2.0f)});
        scene->SoundHelper = Sounds("Sounds14");
        return std::tuple{helper, mug, scene};
    };
    auto [helper, mug, scene] = make(false, false);
    Frames(2);
    EXPECT_TRUE(helper->CutscenePlayed);
    EXPECT_EQ(Now(scene->Antagonist.Get()), "Location 1'4 - enterence");
    EXPECT_EQ(Count(scene->SoundHelper.Get(), "entrance_1'_4"), 1);
    // Fires the callback by hand without destroying the mug, so the mug can still be asked whether
    // any handler is left.
    mug->OnDestroyCallback.Invoke();
    EXPECT_TRUE(Get<bool>(helper, "SaveHelper1_4", "_mugTaken"));
    EXPECT_EQ(mug->OnDestroyCallback.Count(), 0u) << "the handler removes itself";

    // With both flags saved as true, the antagonist and the mug are switched off and the entrance
    // sound is not played again.
    auto [again, mug2, scene2] = make(true, true);
    Frames(2);
    EXPECT_FALSE(scene2->Antagonist->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Count(scene2->SoundHelper.Get(), "entrance_1'_4"), 0);
    EXPECT_FALSE(mug2->GetGameObject()->ActiveSelf());
}

TEST_F(FrameTest, TheTotemTalksWithTheGirlAndOnlyLetsTheCubeThink)
{
    auto* t = AddInteractable<Location1_::Totem>("Totem", 1, 0.5f);
    engine::GameObject* bubbleObject = engine::GameObject::Create("TotemBubble");
    bubbleObject->SetActive(false);
    t->Bubble = bubbleObject->AddComponent<SpeechBubble>();
    // A save taken during the cube's wait.
    t->Usable = false;
    Frames(2);
    EXPECT_TRUE(t->Usable);

    BecomeCube();
    t->OnUse();
    EXPECT_FALSE(t->Usable);
    EXPECT_EQ(Playing(cube), "thinking_anim");
    // The wait is longer than the 0.5 s thinking animation: the totem is still closed at 1.1 s and
    // open again by 1.3 s.
    Seconds(1.1);
    EXPECT_FALSE(t->Usable);
    Seconds(0.2);
    EXPECT_TRUE(t->Usable);

    // Turns the player back into the girl by hand. The state and the active flags of both bodies
    // have to change together, and a frame passes before the totem is used.
    player->SetCurrentPlayerState(PlayerState::Girl);
    girl->GetGameObject()->SetActive(true);
    cube->GetGameObject()->SetActive(false);
    Frames(1);
    t->OnUse();
    EXPECT_TRUE(bubbleObject->ActiveSelf());
    EXPECT_EQ(player->CurrentSpeechBubble.Get(), t->Bubble.Get());
    EXPECT_FALSE(t->Usable);
    // A second use during the talk must not add handlers. One end signal then has to reopen the
    // totem and leave both OnGoingToEnd and OnSkip empty.
    t->OnUse();
    t->Bubble->OnGoingToEnd.Invoke();
    EXPECT_TRUE(t->Usable);
    EXPECT_EQ(t->Bubble->OnGoingToEnd.Count(), 0u);
    EXPECT_EQ(t->Bubble->OnSkip.Count(), 0u);
}

} // namespace
} // namespace prime_tests
