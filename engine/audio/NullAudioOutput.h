#pragma once
// The output of headless runs and tests: silent, with voice positions that follow time exactly.

#include <cstddef>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"

namespace engine
{

class NullAudioOutput : public AudioOutput
{
public:
    void Start(VoiceId voice, const AudioClip& clip, double positionSamples, const AudioVoiceMix& mix) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Seek(VoiceId voice, double positionSamples) override;
    void SetMix(VoiceId voice, const AudioVoiceMix& mix) override;
    void SetIgnoresListenerPause(VoiceId voice, bool ignores) override;
    void SetListenerPaused(bool paused) override { _listenerPaused = paused; }
    void Advance(double seconds) override;
    double Position(VoiceId voice) const override;
    bool Finished(VoiceId voice) const override;

    size_t VoiceCount() const { return _voices.size(); }
    // The mix last given to a voice (tests read gains from it).
    const AudioVoiceMix* Mix(VoiceId voice) const;

private:
    struct Voice
    {
        double position = 0.0;
        double samples = 0.0;
        double frequency = 44100.0;
        AudioVoiceMix mix;
        bool paused = false;
        bool ignoresListenerPause = false;
        bool finished = false;
    };
    std::unordered_map<VoiceId, Voice> _voices;
    bool _listenerPaused = false;
};

} // namespace engine
