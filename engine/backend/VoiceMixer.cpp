/*
 * Keeps a table of voices by id and sums the playing ones into a float buffer. The control methods
 * write a voice's fields, and Mix reads them and moves the position on, so a change is heard from
 * the next Mix call. One mutex guards the table and the listener pause flag, and Mix holds it for
 * the whole buffer. Start must come first, as the setters ignore ids they don't know. An ended
 * voice stays in the table, where Seek can revive it, until Stop erases it.
 */
#include "engine/backend/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void VoiceMixer::Start(VoiceId voice, std::shared_ptr<const PcmSound> sound, double positionFrames,
                       const AudioVoiceMix& mix)
{
    std::lock_guard lock(_mutex);
    Voice& v = _voices[voice];
    v.sound = std::move(sound);
    v.position = positionFrames;
    v.mix = mix;
    v.paused = false;
    v.ended = false;
}

void VoiceMixer::Stop(VoiceId voice)
{
    // Locals are destroyed in reverse order, so with this declared before the lock, the mutex is
    // already released when the last owner frees the samples, and Mix is not held up.
    std::shared_ptr<const PcmSound> keep; // let go of the sound outside the lock
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(voice); it != _voices.end())
    {
        keep = std::move(it->second.sound);
        _voices.erase(it);
    }
}

void VoiceMixer::SetPaused(VoiceId voice, bool paused)
{
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.paused = paused;
}

void VoiceMixer::Seek(VoiceId voice, double positionFrames)
{
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(voice); it != _voices.end())
    {
        it->second.position = positionFrames;
        it->second.ended = false;
    }
}

void VoiceMixer::SetMix(VoiceId voice, const AudioVoiceMix& mix)
{
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.mix = mix;
}

void VoiceMixer::SetIgnoresListenerPause(VoiceId voice, bool ignores)
{
    std::lock_guard lock(_mutex);
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.ignoresListenerPause = ignores;
}

void VoiceMixer::SetListenerPaused(bool paused)
{
    std::lock_guard lock(_mutex);
    _listenerPaused = paused;
}

void VoiceMixer::Mix(float* out, size_t frames)
{
    std::lock_guard lock(_mutex);
    for (auto& [id, v] : _voices)
    {
        if (v.paused || v.ended || !v.sound || (_listenerPaused && !v.ignoresListenerPause))
            continue;
        const std::vector<float>& s = v.sound->samples;
        const double length = static_cast<double>(v.sound->Frames());
        // Without a whole frame there is nothing to read, and the fmod below would get a length of
        // zero.
        if (length < 1.0)
        {
            v.ended = !v.mix.loop;
            continue;
        }
        float pan = std::clamp(v.mix.pan, -1.0f, 1.0f);
        // Pan only lowers the opposite side: at gain 1 and pan 0.5, left is 0.5 and right stays 1.
        float left = v.mix.gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
        float right = v.mix.gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
        double step = v.mix.pitch;
        for (size_t f = 0; f < frames; ++f)
        {
            if (v.position < 0.0 || v.position >= length)
            {
                if (!v.mix.loop)
                {
                    v.ended = true;
                    break;
                }
                // fmod keeps the sign, so backwards play needs the second step: in a sound of 100
                // frames, -0.5 stays -0.5 and then becomes 99.5.
                v.position = std::fmod(v.position, length);
                if (v.position < 0.0)
                    v.position += length;
            }
            // Linear between neighbouring frames; the last one blends into the first when looping.
            auto i = static_cast<size_t>(v.position);
            size_t j = i + 1 < v.sound->Frames() ? i + 1 : (v.mix.loop ? 0 : i);
            // Position 2.25 gives i = 2 and t = 0.25: three quarters of frame 2 and one quarter of
            // frame 3.
            float t = static_cast<float>(v.position - static_cast<double>(i));
            float l = s[2 * i] + (s[2 * j] - s[2 * i]) * t;
            float r = s[2 * i + 1] + (s[2 * j + 1] - s[2 * i + 1]) * t;
            out[2 * f] += l * left;
            out[2 * f + 1] += r * right;
            v.position += step;
        }
    }
}

double VoiceMixer::Position(VoiceId voice) const
{
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    return it == _voices.end() || it->second.ended ? -1.0 : it->second.position;
}

size_t VoiceMixer::VoiceCount() const
{
    std::lock_guard lock(_mutex);
    return _voices.size();
}

} // namespace engine
