#pragma once
// A sound player on an object: one clip with loop, volume, pitch and spatial settings, played,
// paused, resumed and stopped by code. The position (seconds or samples) is readable and writable
// at any time; it moves on in the late phase of each frame, by real (unscaled) frame time, so a
// time scale of 0 does not stop sound - the listener pause does.
//
// Play() plays from the current position: a paused source resumes where it was, a stopped one (or
// one that ran to its end, or got another clip) starts at 0, and a position written before Play is
// where it starts. isPlaying() is false while paused. Disabling the component or its object stops
// it; enabling it plays again when playOnAwake is set.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/object/Component.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{

enum class AudioRolloffMode : int32_t
{
    Logarithmic,
    Linear,
};
ENGINE_ENUM(AudioRolloffMode, "Engine.AudioRolloffMode", Logarithmic, Linear)

class AudioSource : public Component
{
    ENGINE_CLASS(AudioSource, Component)

public:
    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A different clip stops the source and rewinds it.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    bool ignoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore);

    // 0: flat; 1: fully positional.
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return _minDistance; }
    void SetMinDistance(float d);
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float d);
    AudioRolloffMode rolloffMode() const { return _rolloffMode; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing and not paused.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _playing && _paused; }

    // Playback position. Writing clamps into the clip (a looping clip wraps), and takes effect at once.
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    // The gain the output gets: volume, mute, listener volume and distance roll-off.
    float EffectiveVolume() const;

    // ---- audio system use ----
    void OnEnable() override;
    void OnDisable() override;
    void SyncFromOutput(AudioOutput& output);
    void PushMix(AudioOutput& output);
    AudioOutput::VoiceId Voice() const { return _voice; }

private:
    AudioVoiceMix Mix() const;
    void SetPosition(double samples);
    void EndVoice();

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _ignoreListenerPause = false;
    float _spatialBlend = 0.0f;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;

    bool _playing = false;
    bool _paused = false;
    double _position = 0.0; // samples
    AudioOutput::VoiceId _voice = 0;
};

} // namespace engine
