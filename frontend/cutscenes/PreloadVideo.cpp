/*
 * Carries the splash through a chain of routines and callbacks. Start prepares a paused video,
 * FadeIn lifts the black tint and sets it playing, and the video's end asks for the sign-in. Every
 * sign-in attempt comes back through authResult to AfterSignIn, which either starts Closing or
 * shows the retry window, from where Retry enters the same path again. The tint's alpha lives in
 * _black, and _dissappering marks that the closing has begun.
 */
#include "frontend/cutscenes/PreloadVideo.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"
#include "engine/video/VideoPlayer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RawImage.h"
#include "persistence/loading/LoadManager.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/services/GamesServiceHelper.h"

ENGINE_DEFINE_CLASS(PreloadVideo, "PreloadVideo")
{
    builder.Field("VideoPlayerPelovan", &PreloadVideo::VideoPlayerPelovan);
    builder.Field("Image", &PreloadVideo::Image);
    builder.Field("BlackTintImage", &PreloadVideo::BlackTintImage);
    builder.Field("Sound", &PreloadVideo::Sound);
    builder.Field("Logo2", &PreloadVideo::Logo2);
    builder.Private("_black", &PreloadVideo::_black);
    builder.Private("_appeared", &PreloadVideo::_appeared);
    builder.Private("_dissappering", &PreloadVideo::_dissappering);
    builder.Private("_speed", &PreloadVideo::_speed);
    builder.Field("RetryWindow", &PreloadVideo::RetryWindow);
    builder.Method("authResult", &PreloadVideo::authResult);
    builder.Method("Retry", &PreloadVideo::Retry);
}

namespace
{
constexpr int kTextureWidth = 1920;
constexpr int kTextureHeight = 1080;
constexpr float kFadeInTime = 1.0f;
constexpr float kAuthCheckDelay = 1.0f;
constexpr float kCloseFadeTime = 0.5f;
constexpr float kBlackPause = 0.5f;
constexpr float kLogoHold = 2.0f;
const char* const kMenuScene = "MainMenu";
} // namespace

void PreloadVideo::Start()
{
    engine::Cursor::SetVisible(false);
    StartRoutine(FadeIn(kFadeInTime));
    // One texture joins the two ends: the player draws into it and the RawImage shows it.
    _renderTexture = std::make_shared<engine::RenderTexture>(kTextureWidth, kTextureHeight);
    if (engine::RawImage* image = Image.Get())
        image->SetTexture(_renderTexture);
    _black.a = 0.0f;
    if (engine::Image* tint = BlackTintImage.Get())
        tint->SetColor(_black);
    _appeared = true;
    _speed = 1.0f;
    engine::VideoPlayer* video = VideoPlayerPelovan.Get();
    if (!video)
    {
        engine::Log::Error("PreloadVideo: no logo video player; the splash cannot go on");
        // The end of the video is what triggers the sign-in, so without a player nothing after the
        // fade can follow.
        return;
    }
    video->loopPointReached.Add([self = engine::Handle<PreloadVideo>(this)](engine::VideoPlayer*) {
        if (PreloadVideo* p = self.Get())
            p->OnVideoEnded();
    });
    video->SetTargetTexture(_renderTexture);
    // Leaves the player started but held, so the video waits behind the tint until FadeIn calls
    // Play again.
    video->Play();
    video->Pause();
}

void PreloadVideo::SetTint(float alpha)
{
    // The fades overshoot by part of a frame: at t = 1.01 of 1 second FadeIn asks for -0.01, which
    // becomes 0.
    _black.a = std::clamp(alpha, 0.0f, 1.0f);
    if (engine::Image* tint = BlackTintImage.Get())
        tint->SetColor(_black);
}

void PreloadVideo::SetLogo(float alpha)
{
    if (engine::Image* logo = Logo2.Get())
        logo->SetColor(engine::Color::White().WithAlpha(alpha));
}

engine::Routine PreloadVideo::FadeIn(float duration)
{
    float t = 0.0f;
    while (t < duration)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        // The tint thins as time passes: a quarter of the way through, alpha is 0.75.
        SetTint(1.0f - t / duration);
    }
    _appeared = true;
    if (engine::VideoPlayer* video = VideoPlayerPelovan.Get())
        video->Play();
    if (SoundHelperObject* sound = Sound.Get())
        sound->OnSoundEvent("logo");
}

void PreloadVideo::OnVideoEnded()
{
    // Once the closing runs, a further end-of-video event must not start another sign-in.
    if (_dissappering)
        return;
    GamesServiceHelper::StartServices([self = engine::Handle<PreloadVideo>(this)] {
        if (PreloadVideo* p = self.Get())
            p->authResult();
    });
}

// The callback carries no result, so AfterSignIn asks the service itself whether the player is
// signed in.
void PreloadVideo::authResult() { StartRoutine(AfterSignIn()); }

engine::Routine PreloadVideo::AfterSignIn()
{
    co_await engine::WaitForSeconds(kAuthCheckDelay);
    GamesServiceHelper* bridge = GamesServiceHelper::Instance();
    // A missing service helper is treated like a failed sign-in and leads to the retry window.
    if (bridge && bridge->IsAuthenticated())
    {
        engine::Log::Info(" auth OKAY");
        // The closing starts before the save manager is looked up, so a scene without one still
        // reaches the menu.
        StartRoutine(Closing());
        if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
            saves->StartLoading();
        else
            engine::Log::Warning("PreloadVideo: no save manager; the cloud saves are not merged");
    }
    else
    {
        engine::Log::Info(" need to show retry");
        if (engine::GameObject* window = RetryWindow.Get())
            window->SetActive(true);
    }
}

void PreloadVideo::Retry()
{
    // Hidden while the attempt runs; AfterSignIn shows it again if the player is still not signed
    // in.
    if (engine::GameObject* window = RetryWindow.Get())
        window->SetActive(false);
    GamesServiceHelper::Retry([self = engine::Handle<PreloadVideo>(this)] {
        if (PreloadVideo* p = self.Get())
            p->authResult();
    });
}

// Black in 0.5 seconds, a pause of 0.5, then the logo rises, holds and falls. At _speed 1 the logo
// takes 1 + 2 + 1 seconds, about 5 in all; at _speed 2 its part halves to 2, about 3 in all.
engine::Routine PreloadVideo::Closing()
{
    _dissappering = true;
    float t = 0.0f;
    while (t < kCloseFadeTime)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        SetTint(t / kCloseFadeTime);
    }
    co_await engine::WaitForSeconds(kBlackPause);
    co_await engine::WaitForEndOfFrame();
    // The first step is drawn before the loop, so the logo starts from one frame's worth of alpha.
    t = engine::Time::deltaTime() * _speed;
    SetLogo(t);
    while (t < 1.0f)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime() * _speed;
        SetLogo(t);
    }
    co_await engine::WaitForSeconds(kLogoHold / _speed);
    // Counts down from where the rise ended, so the logo's alpha does not jump between the two
    // fades.
    while (t > 0.0f)
    {
        co_await engine::WaitForEndOfFrame();
        t -= engine::Time::deltaTime() * _speed;
        SetLogo(t);
    }
    if (LoadManager* loader = LoadManager::Instance())
        loader->LoadScene(kMenuScene, true);
}
