/*
 * Runs a transition scene as two routines. Begin waits out the start delay, then launches Ending,
 * which owns the timing of the scene change, and plays the sound. Update frames the camera
 * independently of both.
 */
#include "frontend/cutscenes/CutsceneGoToLocation.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/routine/Routine.h"
#include "frontend/cutscenes/CutsceneFraming.h"
#include "frontend/cutscenes/SceneChange.h"
#include "frontend/cutscenes/StartDelay.h"

ENGINE_DEFINE_CLASS(CutsceneGoToLocation, "CutsceneGoToLocation")
{
    builder.Field("Camera", &CutsceneGoToLocation::Camera);
    builder.Field("LocationName", &CutsceneGoToLocation::LocationName);
    builder.Field("WaitTime", &CutsceneGoToLocation::WaitTime);
    builder.Field("SoundHelper", &CutsceneGoToLocation::SoundHelper);
    builder.Field("sound", &CutsceneGoToLocation::sound);
    builder.Field("FadeAfter", &CutsceneGoToLocation::FadeAfter);
    builder.Field("NotBundleScene", &CutsceneGoToLocation::NotBundleScene);
}

namespace
{
constexpr float kSoundFadeIn = 3.0f;
constexpr float kPauseWithoutFade = 0.95f;
} // namespace

void CutsceneGoToLocation::Start() { StartRoutine(Begin()); }

void CutsceneGoToLocation::Update() { CutsceneFraming::Apply(Camera.Get()); }

engine::Routine CutsceneGoToLocation::Begin()
{
    co_await engine::WaitForSeconds(StartDelay::Seconds());
    // WaitTime therefore counts from the end of the start delay, and a missing sound or helper
    // does not hold up the scene change.
    StartRoutine(Ending());
    PlaySound();
}

void CutsceneGoToLocation::PlaySound()
{
    SoundHelperObject* helper = SoundHelper.Get();
    if (sound.empty() || !helper)
        return;
    if (float* relative = helper->AudioClipToRelativeDictionary.Find(sound))
    {
        // The designer's volume must be read before the entry is zeroed, as it is the target of
        // the fade. The zero is applied before the sound event, so the sound starts silent and
        // rises over kSoundFadeIn seconds. A sound with no entry is played without this fade.
        float target = *relative;
        *relative = 0.0f;
        helper->UpdateVolumeToRelative(sound);
        helper->SetRelativeVolume(sound, target, kSoundFadeIn);
    }
    helper->OnSoundEvent(sound);
}

engine::Routine CutsceneGoToLocation::Ending()
{
    engine::Cursor::SetVisible(false);
    co_await engine::WaitForSeconds(WaitTime);
    if (FadeAfter)
    {
        // The flag is passed inverted: NotBundleScene set gives false here and in the Load call
        // below.
        SceneChange::FadeThenLoad(LocationName, !NotBundleScene);
        co_return;
    }
    // This pause adds to WaitTime: a WaitTime of 5 changes the scene after 5.95 seconds.
    co_await engine::WaitForSeconds(kPauseWithoutFade);
    SceneChange::Load(LocationName, !NotBundleScene);
}
