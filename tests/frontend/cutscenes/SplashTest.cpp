/*
 * Plays the first scene through on a simulated clock and checks how the splash gets from its
 * fade-in and logo video, past the sign-in, to the main menu. Two further tests cover a text that
 * fades in and a button that opens an address; they build their own objects and leave the splash
 * out. Progress inside the splash is followed through its log lines, so the wording and the
 * leading space of those strings are part of what is tested. Timings are compared with margins
 * because the clock moves in whole frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalGamesService.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/FirstSceneText.h"
#include "frontend/cutscenes/PreloadVideo.h"
#include "frontend/cutscenes/PrivacyLink.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/services/GamesServiceHelper.h"
#include "tests/frontend/cutscenes/SceneFlowFixture.h"

using engine::GameObject;

namespace
{

// The first scene: the bridge, the save manager and the splash with a 2-second logo video.
class SplashTest : public SceneFlowFixture
{
protected:
    // Called by the tests themselves and not by the set-up, so that a test can arrange the sign-in
    // answer before any component exists.
    void Build()
    {
        GameObject::Create("Services")->AddComponent<GamesServiceHelper>();
        GameObject::Create("Saves")->AddComponent<SaveLoadMenu>();
        GameObject* o = GameObject::Create("Splash");
        video = o->AddComponent<engine::VideoPlayer>();
        // The splash has to start the video itself; with play-on-awake the check that it is held
        // during the fade-in would fail.
        video->SetPlayOnAwake(false);
        video->SetClip(std::make_shared<engine::VideoClip>("logo", 2.0));
        splash = o->AddComponent<PreloadVideo>();
        splash->VideoPlayerPelovan = video;
        splash->Image = GameObject::Create("Video")->AddComponent<engine::RawImage>();
        tint = GameObject::Create("Tint")->AddComponent<engine::Image>();
        // The tint covers the picture: opaque black at first, transparent once the fade-in is
        // over, and opaque again before the second logo.
        tint->SetColor(engine::Color::Black());
        splash->BlackTintImage = tint;
        logo = GameObject::Create("Logo2")->AddComponent<engine::Image>();
        splash->Logo2 = logo;
        retry = GameObject::Create("Retry");
        // Hidden at the start, so finding it active later shows that the splash opened it.
        retry->SetActive(false);
        splash->RetryWindow = retry;
    }
    engine::LocalGamesService& Games() { return engine::LocalGamesService::Get(); }

    PreloadVideo* splash = nullptr;
    engine::VideoPlayer* video = nullptr;
    engine::Image* tint = nullptr;
    engine::Image* logo = nullptr;
    GameObject* retry = nullptr;
};

TEST_F(SplashTest, SignedInTheSplashFadesInPlaysTheLogoMergesTheCloudAndOpensTheMenu)
{
    Build();
    E().Step();
    EXPECT_FALSE(engine::Cursor::visible());
    ASSERT_TRUE(splash->RenderTexture());
    EXPECT_EQ(splash->RenderTexture()->width(), 1920);
    EXPECT_EQ(video->targetTexture(), splash->RenderTexture());
    EXPECT_FALSE(video->isPlaying()); // held until the fade-in ends
    // The fade-in takes about one second; the extra tenth carries the clock past its end.
    E().AdvanceTime(1.1);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_LT(tint->color().a, 0.05f);

    // The video ends at about 3 s; the sign-in answers, and one second later the splash decides.
    double okay = SecondsUntilLogged(" auth OKAY", 5.0);
    // Counted from about 1.1 s into the scene: the video ends near 3 s and the decision falls near
    // 4 s, which leaves about 2.9 s.
    ASSERT_GT(okay, 2.5);
    EXPECT_LT(okay, 3.5);
    EXPECT_TRUE(Logged("SaveLoadMenu: cloud merge started"));
    EXPECT_TRUE(splash->Dissappering());
    E().AdvanceTime(1.5); // black, then the second logo comes
    EXPECT_FLOAT_EQ(tint->color().a, 1.0f);
    E().AdvanceTime(1.0);
    EXPECT_GT(logo->color().a, 0.5f);

    double menu = SecondsUntilLogged("loading scene MainMenu / from bundle? True", 5.0);
    ASSERT_GE(menu, 0.0);
    // The sign-in time stands on both sides and cancels out, so the menu must follow 2.2 to 2.8 s
    // after the 2.5 s already advanced above.
    EXPECT_NEAR(okay + 2.5 + menu, okay + 5.0, 0.3); // about 5 s after the sign-in was judged
    EXPECT_FALSE(retry->ActiveSelf());
}

TEST_F(SplashTest, AFailedSignInShowsTheRetryWindowUntilAnAttemptSucceeds)
{
    // Set before the scene is built, so that the very first attempt is refused.
    Games().SetSignInAccepted(false);
    Build();
    ASSERT_GE(SecondsUntilLogged(" need to show retry", 6.0), 0.0);
    EXPECT_TRUE(retry->ActiveSelf());
    EXPECT_FALSE(Logged(" auth OKAY"));
    E().AdvanceTime(3.0);
    EXPECT_FALSE(splash->Dissappering()); // no way on without a sign-in

    // A second failure asks again; then the player accepts.
    splash->Retry();
    EXPECT_FALSE(retry->ActiveSelf());
    // The line from the first refusal must go, or it could be taken for the second one.
    _log->Clear();
    // The lower limit shows that a retry is judged after about a second, as a new attempt, and not
    // at once.
    ASSERT_GE(SecondsUntilLogged(" need to show retry", 2.0), 0.9);
    Games().SetSignInAccepted(true);
    splash->Retry();
    ASSERT_GE(SecondsUntilLogged(" auth OKAY", 2.0), 0.9);
    EXPECT_FALSE(retry->ActiveSelf());
    EXPECT_TRUE(splash->Dissappering());
}

TEST_F(SplashTest, AFirstSceneTextHoldsItsColourSixFramesThenFadesInKeepingIt)
{
    auto* text = GameObject::Create("Text")->AddComponent<engine::Text>();
    // Three different channels, so that a fade which replaced the colour instead of its alpha
    // would be noticed.
    text->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    text->GetGameObject()->AddComponent<FirstSceneText>();
    E().Step(6);
    EXPECT_FLOAT_EQ(text->color().a, 1.0f);
    // The seventh frame is the first one of the fade, where the alpha drops from 1 to nearly 0.
    E().Step();
    EXPECT_LT(text->color().a, 0.05f);
    EXPECT_FLOAT_EQ(text->color().g, 0.4f);
    E().AdvanceTime(0.5);
    EXPECT_NEAR(text->color().a, 0.5f, 0.05f);
    // By now 1.1 s of a one-second fade have passed, so the alpha must stop at exactly 1.
    E().AdvanceTime(0.6);
    EXPECT_FLOAT_EQ(text->color().a, 1.0f);
    EXPECT_FLOAT_EQ(text->color().b, 0.6f);
}

TEST_F(SplashTest, ThePrivacyLinkOpensTheAddressOfTheSettings)
{
    GameObject* o = GameObject::Create("Privacy");
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<PrivacyLink>()->LinkButton = button;
    std::string opened;
    engine::Application::Get().SetUrlOpener([&](const std::string& url) { opened = url; });
    // One frame passes before the click to let the component start up.
    E().Step();
    button->onClick.Invoke();
    EXPECT_EQ(opened, "https://example.org/privacy");
}

} // namespace
