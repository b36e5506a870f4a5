#pragma once
// The mixer behind the sound card: sounds decoded to interleaved stereo floats at the device's
// rate, voices playing them at a position with a gain, pitch (the step per output frame; negative
// plays backwards), pan and loop, and Mix, which the audio thread calls to add every playing voice
// into its buffer. The main thread changes voices while the audio thread mixes: every call locks.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine
{

struct PcmSound
{
    std::vector<float> samples; // left, right, left, right...
    size_t Frames() const { return samples.size() / 2; }
};

class VoiceMixer
{
public:
    using VoiceId = AudioOutput::VoiceId;

    void Start(VoiceId voice, std::shared_ptr<const PcmSound> sound, double positionFrames, const AudioVoiceMix& mix);
    void Stop(VoiceId voice);
    void SetPaused(VoiceId voice, bool paused);
    void Seek(VoiceId voice, double positionFrames);
    void SetMix(VoiceId voice, const AudioVoiceMix& mix);
    void SetIgnoresListenerPause(VoiceId voice, bool ignores);
    void SetListenerPaused(bool paused);

    // Adds `frames` stereo frames of every audible voice into `out` and moves the voices on; a voice
    // that does not loop stops at its end (or start, backwards).
    void Mix(float* out, size_t frames);

    // Where the voice is, in frames of its sound; negative when it is not known or has ended.
    double Position(VoiceId voice) const;
    size_t VoiceCount() const;

private:
    struct Voice
    {
        std::shared_ptr<const PcmSound> sound;
        double position = 0.0;
        AudioVoiceMix mix;
        bool paused = false;
        bool ignoresListenerPause = false;
        bool ended = false;
    };
    mutable std::mutex _mutex;
    std::unordered_map<VoiceId, Voice> _voices;
    bool _listenerPaused = false;
};

} // namespace engine
