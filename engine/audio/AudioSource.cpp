/*
 * Keeps the playback state of one source and mirrors it to a voice of the current output. Play
 * asks the system for a new voice id and starts it at the stored position; the setters then update
 * that voice directly, and a voice id of 0 means there is none. Once a frame the system calls
 * SyncFromOutput, which copies the position back or notices the end, and then PushMix, which sends
 * a fresh gain. Stop clears voice, flags and position together, while Pause keeps the voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(AudioSource, "Engine.AudioSource")
{
    builder.Field("clip", &AudioSource::_clip);
    builder.Field("loop", &AudioSource::_loop);
    builder.Field("volume", &AudioSource::_volume);
    builder.Field("pitch", &AudioSource::_pitch);
    builder.Field("mute", &AudioSource::_mute);
    builder.Field("playOnAwake", &AudioSource::_playOnAwake);
    builder.Field("ignoreListenerPause", &AudioSource::_ignoreListenerPause);
    builder.Field("spatialBlend", &AudioSource::_spatialBlend);
    builder.Field("minDistance", &AudioSource::_minDistance);
    builder.Field("maxDistance", &AudioSource::_maxDistance);
    builder.Field("rolloffMode", &AudioSource::_rolloffMode);
    builder.Method("Play", &AudioSource::Play);
    builder.Method("Pause", &AudioSource::Pause);
    builder.Method("UnPause", &AudioSource::UnPause);
    builder.Method("Stop", &AudioSource::Stop);
}

namespace
{
AudioOutput* OutputOf()
{
    AudioSystem* s = AudioSystem::Get();
    return s ? &s->Output() : nullptr;
}
} // namespace

// Setting the same clip again leaves playback alone. Otherwise Stop comes before the swap, since
// the stored position counts samples of the old clip.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    if (clip == _clip)
        return;
    Stop();
    _clip = std::move(clip);
}

// Without a voice the value is only stored; Play hands it over later as part of Mix.
void AudioSource::SetLoop(bool loop)
{
    _loop = loop;
    if (AudioOutput* out = OutputOf(); out && _voice)
        out->SetMix(_voice, Mix());
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioOutput* out = OutputOf(); out && _voice)
        out->SetMix(_voice, Mix());
}

void AudioSource::SetPitch(float pitch)
{
    _pitch = std::clamp(pitch, -3.0f, 3.0f);
    if (AudioOutput* out = OutputOf(); out && _voice)
        out->SetMix(_voice, Mix());
}

void AudioSource::SetMute(bool mute)
{
    _mute = mute;
    if (AudioOutput* out = OutputOf(); out && _voice)
        out->SetMix(_voice, Mix());
}

void AudioSource::SetIgnoreListenerPause(bool ignore)
{
    _ignoreListenerPause = ignore;
    if (AudioOutput* out = OutputOf(); out && _voice)
        out->SetIgnoresListenerPause(_voice, ignore);
}

// The spatial setters do not touch the voice; a playing source picks the new values up at the next
// PushMix.
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float d) { _minDistance = std::max(0.0f, d); }
void AudioSource::SetMaxDistance(float d) { _maxDistance = std::max(0.0f, d); }

// Starts from the stored position, so calling it on a source that is already playing restarts the
// voice where the last sync left it, not at 0. It also ends a pause.
void AudioSource::Play()
{
    if (!_clip)
    {
        Log::Warning(Str("audio source on '", Name(), "': Play without a clip"));
        return;
    }
    if (!IsActiveAndEnabled())
    {
        Log::Warning(Str("audio source on '", Name(), "': cannot play while disabled or inactive"));
        return;
    }
    AudioSystem* system = AudioSystem::Get();
    if (!system)
        return;
    AudioOutput& out = system->Output();
    // The old voice must go first: its id is overwritten below, and nothing could stop it after
    // that.
    if (_voice)
        out.Stop(_voice);
    _voice = system->NewVoice();
    out.Start(_voice, *_clip, _position, Mix());
    // Sent after Start, because the null output ignores this call for a voice it does not know.
    out.SetIgnoresListenerPause(_voice, _ignoreListenerPause);
    _playing = true;
    _paused = false;
}

void AudioSource::Pause()
{
    if (!_playing || _paused)
        return;
    _paused = true;
    if (AudioOutput* out = OutputOf(); out && _voice)
        out->SetPaused(_voice, true);
}

void AudioSource::UnPause()
{
    if (!_playing || !_paused)
        return;
    _paused = false;
    if (AudioOutput* out = OutputOf(); out && _voice)
        out->SetPaused(_voice, false);
}

// Also works on a source that is not playing, where it discards a position written in advance.
void AudioSource::Stop()
{
    EndVoice();
    _playing = false;
    _paused = false;
    _position = 0.0;
}

void AudioSource::EndVoice()
{
    if (_voice)
        if (AudioOutput* out = OutputOf())
            out->Stop(_voice);
    // Cleared even when there is no output to tell, so a dead id is not used again.
    _voice = 0;
}

// 22050 samples into a 44100 Hz clip reads as 0.5 seconds.
float AudioSource::time() const
{
    return _clip && _clip->frequency() > 0 ? static_cast<float>(_position / _clip->frequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    if (!_clip)
    {
        Log::Warning(Str("audio source on '", Name(), "': time set without a clip"));
        return;
    }
    SetPosition(static_cast<double>(seconds) * _clip->frequency());
}

int AudioSource::timeSamples() const { return static_cast<int>(_position); }

void AudioSource::SetTimeSamples(int samples)
{
    if (!_clip)
    {
        Log::Warning(Str("audio source on '", Name(), "': timeSamples set without a clip"));
        return;
    }
    SetPosition(samples);
}

// Callers must have checked that there is a clip. Negative or non-finite positions go to 0, even
// for a looping source. In a clip of 1000 samples, 2500 becomes 500 when looping and 1000
// otherwise; the null output ends a one-shot sitting at 1000 on the next step that moves it.
void AudioSource::SetPosition(double samples)
{
    double length = _clip->samples();
    if (!std::isfinite(samples) || samples < 0.0 || length <= 0.0)
        samples = 0.0;
    else if (samples >= length)
        // A song kept in step with longer music wraps round; a one-shot sits at its end.
        samples = _loop ? std::fmod(samples, length) : length;
    _position = samples;
    if (AudioOutput* out = OutputOf(); out && _voice)
        out->Seek(_voice, _position);
}

// Mute wins over everything, and without a system only the source's own volume counts. Distance
// matters only with a spatial blend above 0 and an active listener.
float AudioSource::EffectiveVolume() const
{
    if (_mute)
        return 0.0f;
    float gain = _volume;
    AudioSystem* system = AudioSystem::Get();
    if (!system)
        return gain;
    gain *= system->ListenerVolume();
    if (_spatialBlend > 0.0f)
        if (AudioListener* listener = system->ActiveListener())
        {
            float d = Vector3::Distance(GetTransform()->position(), listener->GetTransform()->position());
            float attenuation = 1.0f;
            if (_rolloffMode == AudioRolloffMode::Linear)
            {
                float range = _maxDistance - _minDistance;
                // With distances 1 and 5, a listener 3 away gets 1 - 2/4 = 0.5. An empty range
                // would divide by zero, so it cuts straight to silence beyond the minimum
                // distance.
                attenuation = d <= _minDistance ? 1.0f : range <= 0.0f ? 0.0f : 1.0f - (d - _minDistance) / range;
            }
            else
                attenuation = _minDistance / std::clamp(d, std::max(_minDistance, 1e-4f), std::max(_maxDistance, _minDistance));
            attenuation = std::clamp(attenuation, 0.0f, 1.0f);
            // Blends between flat and attenuated sound: blend 0.5 with attenuation 0.5 gives 0.5 +
            // 0.25 = 0.75.
            gain *= 1.0f - _spatialBlend + _spatialBlend * attenuation;
        }
    return gain;
}

// SetMix replaces the whole mix, so gain, pitch and loop are gathered afresh even when just one of
// them changed.
AudioVoiceMix AudioSource::Mix() const
{
    AudioVoiceMix m;
    m.gain = EffectiveVolume();
    m.pitch = _pitch;
    m.loop = _loop;
    return m;
}

void AudioSource::OnEnable()
{
    if (AudioSystem* s = AudioSystem::Get())
        s->AddSource(this);
    // The clip is tested here so that an empty source does not log Play's warning each time it is
    // enabled.
    if (_playOnAwake && _clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
    if (AudioSystem* s = AudioSystem::Get())
        s->RemoveSource(this);
}

// Paused sources are synced too, as they still count as playing internally.
void AudioSource::SyncFromOutput(AudioOutput& output)
{
    if (!_playing || !_voice)
        return;
    // The end is checked before the position is read; Stop then rewinds to 0, so the next Play
    // starts from the beginning.
    if (output.Finished(_voice))
    {
        Stop();
        return;
    }
    _position = output.Position(_voice);
}

// Called every frame because moving the source or the listener changes the gain without any setter
// being called.
void AudioSource::PushMix(AudioOutput& output)
{
    if (_playing && _voice)
        output.SetMix(_voice, Mix());
}

} // namespace engine
