/*
 * Holds the global volume and the pause flag and pushes changes out through static events. A
 * lookup that has to search for the manager also loads the preference, and loading goes through
 * SetSoundVolume, so the value is saved and announced before Instance returns. From then on Update
 * compares the time scale with the pause flag and writes the flag only when the two disagree.
 */
#include "core/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(AudioManager, "AudioManager")
{
    builder.Private("_soundVolume", &AudioManager::_soundVolume);
    builder.Private("_paused", &AudioManager::_paused);
}

namespace
{
const char* const kSoundVolumeKey = "SoundVolume";
} // namespace

AudioManager* AudioManager::Instance()
{
    // A cached manager that is about to be destroyed is passed over, so the search below can find
    // another one and load the volume into it.
    AudioManager* cached = engine::Instance<AudioManager>::Peek();
    if (cached && !cached->IsDestroyPending())
        return cached;
    AudioManager* found = engine::Instance<AudioManager>::Find();
    if (found)
    {
        found->GetGameObject()->DontDestroyOnLoad();
        found->LoadVolumes();
    }
    return found;
}

float AudioManager::CurrentSoundVolume()
{
    AudioManager* m = Instance();
    return m ? m->SoundVolume() : 1.0f;
}

std::function<bool()>& AudioManager::PauseMenuOpened()
{
    static std::function<bool()> query;
    return query;
}

void AudioManager::SetSoundVolume(float value)
{
    // The field is written before the event is raised because the sound helpers ignore the
    // argument and read the volume back through CurrentSoundVolume.
    _soundVolume = value;
    SaveSoundVolume(value);
    if (!OnSoundVolumeChangedDelegate.Empty())
        OnSoundVolumeChangedDelegate.Invoke(value);
}

void AudioManager::SetPaused(bool value)
{
    _paused = value;
    if (!OnSoundPauseChangedDelegate.Empty())
        OnSoundPauseChangedDelegate.Invoke(value);
}

void AudioManager::LoadVolumes()
{
    engine::Preferences& prefs = engine::Preferences::Get();
    if (!prefs.HasKey(kSoundVolumeKey))
    {
        prefs.SetFloat(kSoundVolumeKey, 1.0f);
        SetSoundVolume(1.0f);
        return;
    }
    float stored = prefs.GetFloat(kSoundVolumeKey, std::numeric_limits<float>::quiet_NaN());
    // A stored 1.7 becomes 1 and -0.2 becomes 0. NaN is tested first because std::clamp gives no
    // usable result for it.
    float volume = std::isnan(stored) ? 1.0f : std::clamp(stored, 0.0f, 1.0f);
    // NaN compares unequal to everything, so this one test catches both a missing number and a
    // clamped one.
    if (volume != stored)
        Log::Warning(Str("the stored preference \"", kSoundVolumeKey, "\" is ",
                         std::isnan(stored) ? std::string("no number") : Str(stored), "; using ", volume));
    SetSoundVolume(volume);
}

void AudioManager::SaveSoundVolume(float volume)
{
    engine::Preferences& prefs = engine::Preferences::Get();
    prefs.SetFloat(kSoundVolumeKey, volume);
    prefs.Save();
}

void AudioManager::Start()
{
    // A scene that brings its own manager keeps the run's first one.
    if (Instance() != this)
        engine::Engine::Destroy(GetGameObject());
}

void AudioManager::Update()
{
    float scale = engine::Time::timeScale();
    // A flag written elsewhere is overruled here: cleared while the scale is still 0, it is set
    // again on the next Update.
    if (scale == 0.0f && !_paused)
        SetPaused(true);
    else if (scale > 0.0f && _paused)
        SetPaused(false);
}
