#pragma once
// Where sound goes. The audio system keeps the state of every source (clip, position, pause) and
// tells the output about each playing voice; the output reports back where each voice is. The null
// output, used headless and in tests, plays nothing and moves positions on with time; a display
// backend implements the same interface with a real mixer.

#include <cstdint>

namespace engine
{

class AudioClip;

// How a voice sounds this frame.
struct AudioVoiceMix
{
    float gain = 1.0f;  // volume after mute, listener volume and distance roll-off
    float pitch = 1.0f; // playback rate; negative plays backwards
    float pan = 0.0f;   // -1 left .. 1 right (positional sources)
    bool loop = false;
};

class AudioOutput
{
public:
    using VoiceId = uint64_t;
    virtual ~AudioOutput() = default;

    // A voice starts playing `clip` at `positionSamples`.
    virtual void Start(VoiceId voice, const AudioClip& clip, double positionSamples, const AudioVoiceMix& mix) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Seek(VoiceId voice, double positionSamples) = 0;
    virtual void SetMix(VoiceId voice, const AudioVoiceMix& mix) = 0;
    // Everything holds while the listener is paused, except voices that ignore the listener pause.
    virtual void SetIgnoresListenerPause(VoiceId voice, bool ignores) = 0;
    virtual void SetListenerPaused(bool paused) = 0;

    // Moves on by `seconds` of real time (once per frame, in the late phase).
    virtual void Advance(double seconds) = 0;
    // Where the voice is now, in samples of its clip.
    virtual double Position(VoiceId voice) const = 0;
    // True once a voice that does not loop has played to its end (it then counts as stopped).
    virtual bool Finished(VoiceId voice) const = 0;
};

} // namespace engine
