#include "frontend/cutscenes/FadeInOut.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(FadeInOut, "FadeInOut")
{
    builder.Field("FadeTime", &FadeInOut::FadeTime);
    builder.Field("SoundHelper", &FadeInOut::SoundHelper);
}

void FadeInOut::Awake() { ScreenFader::Register(this); }

void FadeInOut::OnDestroy() { ScreenFader::Unregister(this); }

void FadeInOut::FadeIn(bool withSound)
{
    _inProgress = true;
    if (withSound)
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent("in");
    StopRoutine("FaderOut");
    StartRoutine("FaderIn", FaderIn());
}

void FadeInOut::FadeOut()
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("out");
    StopRoutine("FaderIn");
    StartRoutine("FaderOut", FaderOut());
}

engine::Routine FadeInOut::FaderIn()
{
    while (Alpha < 1.0f)
    {
        co_await engine::NextFrame();
        Alpha = FadeTime > 0 ? std::min(1.0f, Alpha + engine::Time::deltaTime() / FadeTime) : 1.0f;
    }
    FadedInDelegate.Invoke();
    // The handlers may ask the screen to stay black (a screen change in two steps).
    if (!DontContinue)
        FadeOut();
}

engine::Routine FadeInOut::FaderOut()
{
    _inProgress = true;
    while (Alpha > 0.0f)
    {
        co_await engine::NextFrame();
        Alpha = FadeTime > 0 ? std::max(0.0f, Alpha - engine::Time::deltaTime() / FadeTime) : 0.0f;
    }
    SavingNoticeShown = false;
    _inProgress = false;
}
