/*
 * Plays the director's sequence and runs five independent routines beside it, each waiting out its
 * own delay from the same Start, so the timings have to match the sequence by number alone. Update
 * checks the player's state each frame and ends everything through Finish. The _played flag makes
 * a later Start skip straight to that end.
 */
#include "locations/location1/Window2CutHelper.h"

#include "engine/camera/QualitySettings.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/camera/QualitySettings.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/sequencer/PlayableDirector.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Window2CutHelper, "InteractableObjects.Location1.Window2CutHelper")
{
    builder.Field("Director", &Window2CutHelper::Director).DontSave();
    builder.Private("_played", &Window2CutHelper::_played);
    builder.Field("ToDisable", &Window2CutHelper::ToDisable).DontSave();
    builder.Private("_playing", &Window2CutHelper::_playing);
    builder.Private("_t", &Window2CutHelper::_t);
    builder.Field("Bub", &Window2CutHelper::Bub).DontSave();
    builder.Field("To", &Window2CutHelper::To).DontSave();
    builder.Field("From", &Window2CutHelper::From).DontSave();
    builder.Field("Window", &Window2CutHelper::Window).DontSave();
    builder.Field("SoundHelper", &Window2CutHelper::SoundHelper).DontSave();
}

namespace
{

void SetActive(const engine::Handle<engine::GameObject>& o, bool on)
{
    if (engine::GameObject* g = o.Get())
        g->SetActive(on);
}

} // namespace

// Returned by reference so that a caller can replace the function; the static keeps one hook for
// the whole program.
std::function<void(bool)>& Window2CutHelper::SetVerticalSync()
{
    // One sync per frame while on; tests put a recorder in its place.
    static std::function<void(bool)> hook = [](bool on) { engine::QualitySettings::SetVSyncCount(on ? 1 : 0); };
    return hook;
}

void Window2CutHelper::Start()
{
    // An already played sequence starts no director, sound or routine; only the clean-up runs.
    if (_played)
    {
        Finish();
        return;
    }
    if (engine::PlayableDirector* d = Director.Get())
        d->Play();
    _playing = true;
    _t = engine::Time::time();
    _played = true;
    if (SoundHelperObject* s = SoundHelper.Get())
    {
        s->OnSoundEvent("go");
        s->SetRelativeVolume("go", 1.0f, 1.0f);
    }
    StartRoutine("CameraSound", CameraSound());
    StartRoutine("Vsync", Vsync());
    StartRoutine("FlyThief", FlyThief());
    StartRoutine("bubWait", bubWait());
    StartRoutine("moverWait", moverWait());
}

void Window2CutHelper::Update()
{
    // A missing player counts as being out of the cutscene, so the sequence ends then too.
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || p->CurrentStateID() != StateID::PlayerCutscene)
        Finish();
}

// Hides the ToDisable objects before its own; missing handles in the list are skipped.
void Window2CutHelper::Finish()
{
    for (const auto& o : ToDisable)
        SetActive(o, false);
    GetGameObject()->SetActive(false);
}

// Sync is on from about 13.93 s to 43.93 s after Start. The hook is tested before each call
// because calling an empty std::function throws, and it may have been replaced during the wait.
engine::Routine Window2CutHelper::Vsync()
{
    co_await engine::WaitForSeconds(13.933666);
    if (SetVerticalSync())
        SetVerticalSync()(true);
    co_await engine::WaitForSeconds(30.0);
    if (SetVerticalSync())
        SetVerticalSync()(false);
}

engine::Routine Window2CutHelper::bubWait()
{
    co_await engine::WaitForSeconds(14.217);
    SetActive(Bub, true);
}

engine::Routine Window2CutHelper::CameraSound()
{
    co_await engine::WaitForSeconds(14.800266);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("camera");
}

// The waits add up: To and Window appear at about 14.80 s, From at 20.30 s, and all three go at
// 22.80 s.
engine::Routine Window2CutHelper::moverWait()
{
    co_await engine::WaitForSeconds(14.8033);
    // Only the first entry is hidden this early; the rest wait for Finish. The length test guards
    // the index against an empty list.
    if (ToDisable.Length() > 0)
        SetActive(ToDisable[0], false);
    SetActive(To, true);
    SetActive(Window, true);
    co_await engine::WaitForSeconds(5.4970007);
    SetActive(From, true);
    co_await engine::WaitForSeconds(2.5);
    SetActive(To, false);
    SetActive(Window, false);
    SetActive(From, false);
}

// The sound comes at about 22.60 s, 0.2 s before moverWait hides its props.
engine::Routine Window2CutHelper::FlyThief()
{
    co_await engine::WaitForSeconds(22.600327);
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("fly");
}

} // namespace location1
