/*
 * Measures screen fades in frames of a sixtieth of a second. A fade-in darkens the image to black,
 * calls the FadedInDelegate continuations and then, unless one of them sets DontContinue, fades
 * back out, with InProgress true through both halves. The tests start a fade and step with
 * FramesUntil, whose condition runs before each frame and so can also sample values on the way.
 * The start-up fade-out and the fader's links to the player and save code are covered towards the
 * end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "engine/camera/Camera.h"
#include "core/character/PlayerServices.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/FadeInOut.h"
#include "frontend/cutscenes/StartDelay.h"
#include "persistence/save/SaveServices.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace
{

int CountOf(const std::vector<std::string>& list, const std::string& what)
{
    return static_cast<int>(std::count(list.begin(), list.end(), what));
}

// A scene's fader with its image, sound helper and saving notice; it does not fade on start unless
// a test asks for it.
class FadeInOutTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Fade");
        GameObject* o = GameObject::Create("Fader");
        sounds = o->AddComponent<SoundHelperObject>();
        image = o->AddComponent<engine::Image>();
        // Disabled and transparent is the resting state that Clear() looks for, so a test begins
        // as if an earlier fade had just finished.
        image->SetEnabled(false);
        image->SetColor(engine::Color::Black().WithAlpha(0.0f));
        notice = GameObject::Create("SavingText")->AddComponent<engine::Text>();
        notice->GetGameObject()->SetActive(false);
        fader = o->AddComponent<FadeInOut>();
        fader->FadeImage = image;
        fader->SoundHelper = sounds;
        fader->SavingText = notice;
        // Tests of the start-up fade add a second fader and leave this flag at its default, which
        // does fade on start.
        fader->NeedFadeOnStart = false;
        E().Step(2); // the start step has run
    }

    // Steps until `done`, returning the frames it took (-1 when it never happened).
    int FramesUntil(const std::function<bool()>& done, int limit = 600)
    {
        // The condition is checked before stepping, so one that already holds gives 0. The default
        // limit of 600 frames is ten seconds, and callers that do not compare the count with a
        // duration must still reject -1.
        for (int frames = 0; frames <= limit; ++frames)
        {
            if (done())
                return frames;
            E().Step();
        }
        return -1;
    }
    // Also true before a fade has begun, so it marks the end of one only after FadeIn, which sets
    // InProgress within the call and makes this false at once.
    bool Clear() const { return !fader->InProgress() && fader->CurrentAlpha() == 0.0f && !image->IsEnabled(); }

    FadeInOut* fader = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::Image* image = nullptr;
    engine::Text* notice = nullptr;
};

TEST_F(FadeInOutTest, AFadeInReachesBlackRunsTheContinuationsAndFadesBackOutWithItsSounds)
{
    int handled = 0;
    fader->FadedInDelegate.Add([&] {
        ++handled;
        EXPECT_EQ(fader->CurrentAlpha(), 1.0f);
    });
    fader->FadeIn(true);
    EXPECT_EQ(CountOf(sounds->Requested(), "in"), 1);
    EXPECT_TRUE(fader->InProgress());
    EXPECT_TRUE(image->IsEnabled());

    bool inProgressThroughout = true;
    int toBlack = FramesUntil([&] {
        inProgressThroughout = inProgressThroughout && fader->InProgress();
        return handled == 1;
    });
    EXPECT_NEAR(toBlack, 60, 2) << "one second at speed 1";
    EXPECT_EQ(CountOf(sounds->Requested(), "out"), 1);
    EXPECT_EQ(image->color().r, 0.0f);

    int toClear = FramesUntil([&] {
        // The frame that clears the screen also ends the busy state, so it is left out of the
        // check.
        if (!Clear())
            inProgressThroughout = inProgressThroughout && fader->InProgress();
        return Clear();
    });
    EXPECT_NEAR(toClear, 60, 2);
    EXPECT_TRUE(inProgressThroughout);
    EXPECT_EQ(handled, 1);
}

TEST_F(FadeInOutTest, ASlowFadeLastsItsSpeedBothWaysAndTheStartSpeedComesBack)
{
    int handled = 0;
    fader->FadedInDelegate.Add([&] { ++handled; });
    // Speed is alpha per second: 1 / 0.333 is about 3 s, or 180 frames, for either half. The value
    // replaces fader->Speed until the screen is clear, when 1 returns.
    fader->FadeIn(false, 0.333f);
    int toBlack = FramesUntil([&] { return handled == 1; }, 1000);
    EXPECT_NEAR(toBlack / 60.0, 3.0, 0.05);
    EXPECT_FLOAT_EQ(fader->Speed, 0.333f) << "the fade-out runs at the same speed";
    int toClear = FramesUntil([&] { return Clear(); }, 1000);
    EXPECT_NEAR(toClear / 60.0, 3.0, 0.05);
    EXPECT_FLOAT_EQ(fader->Speed, 1.0f);
    EXPECT_TRUE(CountOf(sounds->Requested(), "in") == 0 && CountOf(sounds->Requested(), "out") == 0);
}

TEST_F(FadeInOutTest, AContinuationThatHoldsTheScreenBlackEndsItWithItsOwnFadeOut)
{
    fader->FadedInDelegate.Add([&] { fader->DontContinue = true; });
    fader->FadeIn(false);
    E().AdvanceTime(3.0);
    EXPECT_EQ(fader->CurrentAlpha(), 1.0f);
    EXPECT_TRUE(fader->InProgress());

    // The flag is lowered before the fade-out is asked for. Clear() also wants InProgress to be
    // false, so this separate fade-out has to end the busy state that the fade-in began.
    fader->DontContinue = false;
    fader->FadeOut();
    EXPECT_NEAR(FramesUntil([&] { return Clear(); }), 60, 2);
}

TEST_F(FadeInOutTest, AFadeInDuringAFadeOutStopsItAndGoesOnFromTheAlphaReached)
{
    fader->FadeOut();
    E().AdvanceTime(0.5);
    float reached = fader->CurrentAlpha();
    ASSERT_GT(reached, 0.3f);
    ASSERT_LT(reached, 0.7f);
    int handled = 0;
    fader->FadedInDelegate.Add([&] { ++handled; });
    fader->FadeIn(false);
    E().Step();
    EXPECT_GT(fader->CurrentAlpha(), reached) << "darkening again, the fade-out is stopped";
    int toBlack = FramesUntil([&] { return handled == 1; });
    // The time left depends on the alpha reached: from 0.5 it is (1 - 0.5) * 60 = 30 frames. The
    // single step taken above falls within the tolerance of 2.
    EXPECT_NEAR(toBlack, static_cast<int>((1.0f - reached) * 60.0f), 2);
}

TEST_F(FadeInOutTest, AFadeInOnABlackScreenRunsTheContinuationsWithinTheCallBeforeItsSound)
{
    fader->FadedInDelegate.Add([&] { fader->DontContinue = true; });
    fader->FadeIn(false);
    E().AdvanceTime(1.5);
    ASSERT_EQ(fader->CurrentAlpha(), 1.0f);

    int handled = 0;
    // Starts as true so that a continuation that did not run would fail the check as well. No
    // frame is stepped between FadeIn and the checks, which proves that the work happens inside
    // the call.
    bool soundBefore = true;
    fader->FadedInDelegate.Add([&] {
        ++handled;
        soundBefore = CountOf(sounds->Requested(), "in") > 0;
    });
    fader->FadeIn(true);
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(soundBefore);
    EXPECT_EQ(CountOf(sounds->Requested(), "in"), 1);
}

TEST_F(FadeInOutTest, OneShotContinuationsRunOnceAndPermanentOnesAtEveryFade)
{
    int once = 0, always = 0;
    engine::Event<>::Token token = 0;
    // The token is declared beforehand because the lambda captures it by reference and Add fills
    // it in only on return. The handler removes itself while the event is being raised, so the
    // event has to allow that and still call the permanent handler after it.
    token = fader->FadedInDelegate.Add([&] {
        ++once;
        fader->FadedInDelegate.Remove(token);
    });
    fader->FadedInDelegate.Add([&] { ++always; });
    for (int i = 0; i < 2; ++i)
    {
        fader->FadeIn(false);
        ASSERT_GE(FramesUntil([&] { return Clear(); }), 0);
    }
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 2);
}

TEST_F(FadeInOutTest, AFadeOutOnAClearScreenJumpsToBlackFirst)
{
    fader->FadeOut();
    EXPECT_EQ(fader->CurrentAlpha(), 1.0f);
    EXPECT_FALSE(fader->InProgress()) << "only a fade-in marks the fader busy";
    EXPECT_NEAR(FramesUntil([&] { return fader->CurrentAlpha() == 0.0f; }), 60, 2);
}

TEST_F(FadeInOutTest, FadesAndTheSavingNoticeStandStillWhileTheTimeScaleIsZero)
{
    fader->FadeIn(false);
    fader->FadeSavingText();
    EXPECT_TRUE(notice->GetGameObject()->ActiveSelf());
    E().AdvanceTime(0.5);
    engine::Time::SetTimeScale(0.0f);
    E().Step(); // the notice shows the time counted in the frame before
    // Half a second in, the fade is about halfway, far from both ends, so movement during the 60
    // stopped frames would show.
    float alpha = fader->CurrentAlpha();
    float noticeAlpha = notice->color().a;
    E().Step(60);
    EXPECT_EQ(fader->CurrentAlpha(), alpha);
    EXPECT_EQ(notice->color().a, noticeAlpha);
    engine::Time::SetTimeScale(1.0f);

    // The notice lasts 1.5 s of game time in all, 0.5 s of which have passed.
    int rest = FramesUntil([&] { return !notice->GetGameObject()->ActiveSelf(); });
    EXPECT_NEAR(rest / 60.0, 1.0, 0.05);
}

TEST_F(FadeInOutTest, TheSavingNoticeRisesToFullAndFallsBack)
{
    fader->FadeSavingText();
    float peak = 0.0f;
    ASSERT_GE(FramesUntil([&] {
                  peak = std::max(peak, notice->color().a);
                  return !notice->GetGameObject()->ActiveSelf();
              }),
              0);
    EXPECT_GT(peak, 0.95f);
    EXPECT_LT(notice->color().a, 0.05f);
}

TEST_F(FadeInOutTest, ASceneStartsBlackAfterItsDelayAndFadesOutWithoutMarkingTheFaderBusy)
{
    auto* delay = GameObject::Create("Delay")->AddComponent<StartDelay>();
    // The second fader stays clear for this half second, turns black, and begins to lighten within
    // two more frames.
    delay->startDelay = 0.5f;
    GameObject* o = GameObject::Create("SecondFader");
    auto* second = o->AddComponent<FadeInOut>();
    E().Step();
    EXPECT_EQ(second->CurrentAlpha(), 0.0f) << "nothing before the delay";
    E().AdvanceTime(0.5);
    EXPECT_EQ(second->CurrentAlpha(), 1.0f);
    E().Step(2);
    EXPECT_TRUE(Logs().ContainsSubstring(" waiting for textures "));
    EXPECT_LT(second->CurrentAlpha(), 1.0f);
    EXPECT_FALSE(second->InProgress());
    EXPECT_FALSE(PlayerServices::Ask(PlayerServices::FaderInProgress()));
}

TEST_F(FadeInOutTest, AFadeInCancelsTheStartUpFadeOutBeforeItBegins)
{
    auto* second = GameObject::Create("SecondFader")->AddComponent<FadeInOut>();
    E().Step(2); // black, the fade-out waits a frame
    ASSERT_EQ(second->CurrentAlpha(), 1.0f);
    int handled = 0;
    second->FadedInDelegate.Add([&] {
        ++handled;
        // Holds the screen black after the continuation, so a change during the next 30 frames
        // could come only from the start-up fade-out, which would have lowered the alpha to about
        // 0.5.
        second->DontContinue = true;
    });
    second->FadeIn(false);
    EXPECT_EQ(handled, 1);
    E().Step(30);
    EXPECT_EQ(second->CurrentAlpha(), 1.0f) << "the cancelled start-up fade-out never ran";
    EXPECT_FALSE(Logs().ContainsSubstring(" waiting for textures "));
}

TEST_F(FadeInOutTest, AScreenWithoutAStartDelayGetsOneOfZeroOnItsMainCamera)
{
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    // The first call creates the missing component on the camera tagged MainCamera; the later call
    // must return that same one and not add another.
    StartDelay* delay = StartDelay::instance();
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->GetGameObject(), camera);
    EXPECT_EQ(delay->startDelay, 0.0f);
    EXPECT_EQ(StartDelay::instance(), delay);
}

} // namespace

namespace
{
TEST_F(FadeInOutTest, ARestoreHidesTheScreenBehindTheFaderPaintedOpaqueBlack)
{
    ASSERT_TRUE(SaveServices::FaderBlack()) << "the fader installs the save manager's hook";
    SaveServices::FaderBlack()();
    // SetUp left the image transparent, so the full alpha can come only from the hook.
    EXPECT_EQ(image->color(), engine::Color::Black().WithAlpha(1.0f));
    // Destroyed at once and not at the end of the frame, because the hook is called on the next
    // line and must find the fader already gone.
    engine::Engine::DestroyImmediate(fader->GetGameObject());
    SaveServices::FaderBlack()(); // with the fader gone the hook does nothing
}
} // namespace
