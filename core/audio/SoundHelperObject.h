#pragma once
// The per-object sound player. Callers address sounds by name (exact, case-sensitive keys of the
// clip map) and never touch audio sources: one-shots (optionally a random numbered variant,
// "click" -> "click1".."click2"), loops, pause, resume and stop by name, relative-volume fades and
// pitch. The helper keeps a pool of sources on its own object, created with one source when the
// object is first activated and grown on demand up to SoundsLimit. It follows the global volume
// and pause of AudioManager through its static events.
//
// Until the object has first been activated every operation does nothing. A name the clip map
// lacks plays nothing; pause, resume and stop of such a name write one information line.

#include <optional>
#include <string>
#include <vector>

#include "core/audio/SoundHelperObjectBase.h"
#include "engine/collections/StringToAudioClipDictionary.h"
#include "engine/collections/StringToFloatDictionary.h"
#include "engine/event/Event.h"
#include "engine/object/Handle.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace engine
{
class AudioSource;
}

class SoundHelperObject : public SoundHelperObjectBase
{
    ENGINE_CLASS(SoundHelperObject, SoundHelperObjectBase)

public:
    // ---- designer data ----
    engine::StringToAudioClipDictionary StringToAudioClipDictionary; // sound name -> clip
    engine::StringToFloatDictionary AudioClipToRelativeDictionary;   // sound name -> volume factor (default 1)
    float SpatialBlend = 0.0f;
    float MinDistance = 1.0f;
    float MaxDistance = 500.0f;
    bool RandomPitch = false;
    // The most sources the pool may hold; 0 or less: no limit.
    int SoundsLimit = 0;
    engine::Array<std::string> ToPlayOnStartWithLoop;
    engine::Array<std::string> ToPlayOnStartWithoutLoop;
    bool ListenToPause = true;
    // Pauses only for the pause menu, so it plays on while something else holds the time scale at 0.
    bool PlayInBubble = false;
    // Mute switch: no sound starts and no volume changes.
    bool DontPlay = false;

    // ---- for callers ----
    // Plays `clipname` once, or with `range` the name followed by a random number min..max; starts
    // `offset` seconds into the clip.
    void OnSoundEvent(const std::string& clipname, bool range = false, int min = 0, int max = 0, float offset = 0.0f);
    // Starts (a running loop is left alone) or stops a looping sound.
    void OnSoundLoopEvent(const std::string& clipname, bool active);
    void OnSoundPauseEvent(const std::string& clipname);
    void OnSoundUnpauseEvent(const std::string& clipname);
    // Stops the sound; a loop stopped this way starts again when the object is next enabled.
    void OnSoundStopEvent(const std::string& clipname);
    // Pauses every source; a later global resume lets them continue.
    void StopAll();
    // Fades the relative volume of `key` to `vol` over `t` seconds of scaled time (at once for t <= 0).
    void SetRelativeVolume(const std::string& key, float vol, float t);
    // Applies global volume times the relative factor of `key` to the sources holding its clip.
    void UpdateVolumeToRelative(const std::string& key);
    // The first source of the pool holding the clip (by clip name) that `key` maps to; null when none.
    engine::AudioSource* GetSourceByClipName(const std::string& key) const;
    void OnSoundSpeedChanged(const std::string& clipname, float speed);

    // ---- handlers of AudioManager's static events ----
    void OnSoundVolumeChanged(float val);
    void AudioManager_OnSoundPauseChangedDelegate(bool val);
    void AudioManager_OnSoundPauseBubble(bool val);

    // The pool, in creation order (empty until the object was first activated).
    std::vector<engine::AudioSource*> Sources() const;
    // Every one-shot name resolved for playing, and "<name> loop" / "<name> stop" for loop requests,
    // in order (what tests and the debug overlay read).
    const std::vector<std::string>& Requested() const { return _requested; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::AudioSource* AddSource();
    engine::AudioSource* GetFreeSource();
    // The clip `name` maps to, or null (also for a name mapped to no clip).
    const engine::AudioClip* MappedClip(const std::string& name) const;
    // Runs `action` on the source holding `clipname`, or writes one information line.
    template <class F>
    void WithSourceOf(const char* operation, const std::string& clipname, F&& action);
    engine::Routine FadeRelative(std::string key, float vol, float t);

    std::optional<std::vector<engine::Handle<engine::AudioSource>>> _sources;
    std::vector<std::string> _requested;
    engine::Event<float>::Token _volumeHandler = 0;
    engine::Event<bool>::Token _pauseHandler = 0;
};
