/*
 * Simulates playback by arithmetic alone: each voice is a record holding a position, the clip's
 * length and rate, and the last mix. Start creates the record, Advance moves it on, and Stop
 * erases it. Calls for an unknown id are ignored, and queries treat such a voice as finished at
 * position 0.
 */
#include "engine/audio/NullAudioOutput.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine
{

void NullAudioOutput::Start(VoiceId voice, const AudioClip& clip, double positionSamples, const AudioVoiceMix& mix)
{
    Voice& v = _voices[voice];
    // Length and rate are copied, so the clip itself is not needed after this call.
    v.samples = clip.samples();
    v.frequency = clip.frequency();
    v.position = positionSamples;
    v.mix = mix;
    v.paused = false;
    v.finished = false;
}

void NullAudioOutput::Stop(VoiceId voice) { _voices.erase(voice); }

void NullAudioOutput::SetPaused(VoiceId voice, bool paused)
{
    // Looked up with find, since indexing would create a record for a voice that was already
    // stopped.
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.paused = paused;
}

void NullAudioOutput::Seek(VoiceId voice, double positionSamples)
{
    if (auto it = _voices.find(voice); it != _voices.end())
    {
        it->second.position = positionSamples;
        // A finished voice that is moved can run again.
        it->second.finished = false;
    }
}

void NullAudioOutput::SetMix(VoiceId voice, const AudioVoiceMix& mix)
{
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.mix = mix;
}

void NullAudioOutput::SetIgnoresListenerPause(VoiceId voice, bool ignores)
{
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.ignoresListenerPause = ignores;
}

void NullAudioOutput::Advance(double seconds)
{
    for (auto& [id, v] : _voices)
    {
        if (v.paused || v.finished || (_listenerPaused && !v.ignoresListenerPause))
            continue;
        // Half a second at 44100 Hz and pitch 2 moves 44100 samples; a negative pitch moves
        // backwards.
        v.position += seconds * v.frequency * v.mix.pitch;
        // Handled before the wrap below, which would otherwise divide by a zero length. A looping
        // empty clip stays at 0 and does not finish.
        if (v.samples <= 0.0)
        {
            v.position = 0.0;
            v.finished = !v.mix.loop;
            continue;
        }
        if (v.mix.loop)
        {
            // fmod keeps the sign, so backward play needs the second step: with 1000 samples, 2300
            // becomes 300, and -200 stays -200 until the length is added to give 800.
            v.position = std::fmod(v.position, v.samples);
            if (v.position < 0.0)
                v.position += v.samples;
        }
        else if (v.position >= v.samples || v.position < 0.0)
        {
            v.position = 0.0;
            v.finished = true;
        }
    }
}

double NullAudioOutput::Position(VoiceId voice) const
{
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0 : it->second.position;
}

// Reporting unknown voices as finished makes a source that still holds such an id stop at its next
// sync.
bool NullAudioOutput::Finished(VoiceId voice) const
{
    auto it = _voices.find(voice);
    return it == _voices.end() || it->second.finished;
}

// The pointer stays valid until the voice is stopped; null means no such voice.
const AudioVoiceMix* NullAudioOutput::Mix(VoiceId voice) const
{
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second.mix;
}

} // namespace engine
