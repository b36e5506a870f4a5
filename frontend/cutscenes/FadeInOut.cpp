/*
 * Drives the black screen cover with named routines, "FaderIn" and "FaderOut", that step the alpha
 * once per frame. FadeIn leads to FaderIn, which at full black runs the continuations and then,
 * unless told not to, calls FadeOut; FaderOut clears the screen, drops the in-progress flag and
 * restores the speed. The routines share Speed, the alpha and the flag, so a new fade-in has to
 * stop a running fade-out first. Awake also publishes the fader to the movement, player, save and
 * loading code, and the saving notice runs as a separate routine that leaves the fade alone.
 */
#include "frontend/cutscenes/FadeInOut.h"

#include <algorithm>

#include "core/audio/SoundHelperObject.h"
#include "core/camera/CameraSizer.h"
#include "core/character/PlayerServices.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "frontend/cutscenes/StartDelay.h"
#include "persistence/loading/LoadManager.h"
#include "persistence/save/SaveServices.h"

namespace
{
// Seconds of each half of the saving notice.
constexpr float kNoticeHalf = 0.75f;
} // namespace

ENGINE_DEFINE_CLASS(FadeInOut, "FadeInOut")
{
    builder.Field("Speed", &FadeInOut::Speed);
    builder.Private("_startingSpeed", &FadeInOut::_startingSpeed);
    builder.Field("FadeImage", &FadeInOut::FadeImage);
    builder.Field("NeedFadeOnStart", &FadeInOut::NeedFadeOnStart);
    builder.Field("SavingText", &FadeInOut::SavingText);
    builder.Field("InProgress", &FadeInOut::_inProgress);
    builder.Field("DontContinue", &FadeInOut::DontContinue);
    builder.Field("SoundHelper", &FadeInOut::SoundHelper);
    builder.Private("_sound", &FadeInOut::_sound);
    builder.Method("FadeOut", &FadeInOut::FadeOut);
    builder.Method("FadeSavingText", &FadeInOut::FadeSavingText);
}

FadeInOut* FadeInOut::Instance() { return engine::Instance<FadeInOut>::Find(); }

void FadeInOut::Awake()
{
    ScreenFader::Register(this);
    // Until the start step records it, a completed fade-out restores the designer's speed.
    _startingSpeed = Speed;
    // These two hooks capture nothing and look the fader up when called, so they keep working
    // after this object is replaced by another scene's fader, and do nothing harmful when there is
    // none.
    PlayerServices::FaderInProgress() = [] {
        FadeInOut* fader = Instance();
        return fader && fader->InProgress();
    };
    // A restore hides the restored screen behind the fader until the scene's own start fades in.
    SaveServices::FaderBlack() = [] {
        FadeInOut* fader = Instance();
        if (engine::Image* image = fader ? fader->FadeImage.Get() : nullptr)
            image->SetColor(engine::Color::Black().WithAlpha(1.0f));
    };
    // The token is kept so that OnDestroy can remove this listener; the handle covers a call that
    // arrives once the fader is gone.
    _refusedToken = LoadManager::LoadRefused.Add([self = engine::Handle<FadeInOut>(this)](const std::string&) {
        if (FadeInOut* fader = self.Get())
            fader->GiveSceneBack();
    });
}

void FadeInOut::GiveSceneBack()
{
    // The scene that asked for the change stays: it fades back in, and a cutscene's hidden pointer
    // (which also switches pointer input off) comes back.
    engine::Cursor::SetVisible(true);
    // Clearing this before the alpha check matters: a fade-in still running reads it at its end
    // and then lightens the screen by itself.
    DontContinue = false;
    // A fade-in still under way fades back out by itself once black.
    if (CurrentAlpha() >= 1.0f)
        FadeOut();
}

void FadeInOut::Start() { StartRoutine("StartUp", StartUp()); }

void FadeInOut::OnDestroy()
{
    ScreenFader::Unregister(this);
    LoadManager::LoadRefused.Remove(_refusedToken);
}

float FadeInOut::CurrentAlpha() const
{
    if (const engine::Image* image = FadeImage.Get())
        return image->color().a;
    return Alpha;
}

// Both copies are written, so that CurrentAlpha gives the same answer whether or not the scene has
// an image.
void FadeInOut::SetAlpha(float alpha)
{
    Alpha = alpha;
    if (engine::Image* image = FadeImage.Get())
        image->SetColor(engine::Color::Black().WithAlpha(alpha));
}

void FadeInOut::ShowImage(bool shown)
{
    if (engine::Image* image = FadeImage.Get())
        image->SetEnabled(shown);
}

engine::Routine FadeInOut::StartUp()
{
    co_await engine::WaitForSeconds(StartDelay::Seconds());
    // Whatever Speed holds once the delay is over becomes the speed that a completed fade-out
    // restores.
    _startingSpeed = Speed;
    if (NeedFadeOnStart)
    {
        // The image is enabled and made black at once, so the scene stays covered until the
        // fade-out begins a frame later.
        ShowImage(true);
        SetAlpha(1.0f);
        // Under the fade-out's name, so that a fade-in started meanwhile cancels it.
        StartRoutine("FaderOut", FadeOutAfterAFrame());
    }
}

engine::Routine FadeInOut::FadeOutAfterAFrame()
{
    co_await engine::NextFrame();
    engine::Log::Info(" waiting for textures ");
    FadeOut();
}

void FadeInOut::FadeIn(bool sound, float speed)
{
    // A speed of 0 means keep the current one, which the overloads without a speed rely on.
    if (speed != 0.0f)
        Speed = speed;
    // Left running, the fade-out would lower the alpha while the fade-in raises it.
    StopRoutine("FaderOut");
    StartRoutine("FaderIn", FaderIn());
    if (sound)
    {
        // Remembered so that the next FadeOut plays the matching "out" sound once; a fade-in
        // without sound does not set it.
        _sound = true;
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent("in");
    }
}

engine::Routine FadeInOut::FaderIn()
{
    _inProgress = true;
    ShowImage(true);
    // The fade continues from the alpha now shown: from 0.4 at Speed 1 it needs about 0.6 seconds.
    // If the screen is already black the loop is skipped and the continuations run without
    // waiting.
    while (CurrentAlpha() < 1.0f)
    {
        co_await engine::WaitForEndOfFrame();
        SetAlpha(CurrentAlpha() + engine::Time::deltaTime() * Speed);
    }
    // The last step can pass 1, for example 0.99 + 0.03, so the alpha is set to exactly 1 before
    // anyone is told.
    SetAlpha(1.0f);
    // Must come before the DontContinue check, because a continuation may set that flag during
    // this call.
    FadedInDelegate.Invoke();
    if (CameraSizer* camera = CameraSizer::Instance())
        camera->ResetDefaults();
    // A continuation may keep the screen black while it works; it calls FadeOut itself.
    if (!DontContinue)
        FadeOut();
}

void FadeInOut::FadeOut()
{
    StartRoutine("FaderOut", FaderOut());
    if (_sound)
    {
        _sound = false;
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent("out");
    }
}

engine::Routine FadeInOut::FaderOut()
{
    // A fade-out always starts from full black, even when called halfway through a fade.
    SetAlpha(1.0f);
    while (CurrentAlpha() > 0.0f)
    {
        co_await engine::WaitForEndOfFrame();
        SetAlpha(CurrentAlpha() - engine::Time::deltaTime() * Speed);
    }
    SetAlpha(0.0f);
    ShowImage(false);
    // Reached only when the fade-out runs to its end. One stopped by a new FadeIn leaves the flag
    // set and the replaced Speed in force, so the two fades count as one stretch of progress.
    _inProgress = false;
    Speed = _startingSpeed;
}

void FadeInOut::FadeSavingText() { StartRoutine("SavingText", SavingNotice()); }

engine::Routine FadeInOut::SavingNotice()
{
    // The text is looked up on each call, since it may disappear between two frames.
    auto setAlpha = [this](float a) {
        if (engine::Text* text = SavingText.Get())
            text->SetColor(engine::Color::White().WithAlpha(a));
    };
    if (engine::Text* text = SavingText.Get())
        text->GetGameObject()->SetActive(true);
    setAlpha(0.0f);
    float elapsed = engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame();
    while (elapsed < kNoticeHalf)
    {
        // In the first half 0.3 seconds gives alpha 0.4; in the second half the same 0.3 gives
        // 0.6.
        setAlpha(elapsed / kNoticeHalf);
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame();
    }
    // The clock restarts at one frame's time rather than 0, as in the first half, so the fall
    // begins just below full alpha.
    elapsed = engine::Time::deltaTime();
    while (elapsed < kNoticeHalf)
    {
        setAlpha(1.0f - elapsed / kNoticeHalf);
        elapsed += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame();
    }
    if (engine::Text* text = SavingText.Get())
        text->GetGameObject()->SetActive(false);
}
