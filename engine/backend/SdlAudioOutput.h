#pragma once
// Sound on the sound card through SDL2_mixer: each clip's file (WAV or OGG, as content names it)
// is decoded once to the device's format and played by a VoiceMixer on the audio thread, with
// the sources' volume, pitch, pan, loop and pause. Positions and ends are kept by game time, as
// the null output keeps them, so the game behaves the same with and without a sound card; the
// mixer follows along. A clip whose file is missing or unreadable stays silent, with one log line
// per file.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/backend/VoiceMixer.h"

namespace engine
{

class SdlAudioOutput final : public AudioOutput
{
public:
    // Opens the default sound device; null (one log line) when there is none.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Start(VoiceId voice, const AudioClip& clip, double positionSamples, const AudioVoiceMix& mix) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Seek(VoiceId voice, double positionSamples) override;
    void SetMix(VoiceId voice, const AudioVoiceMix& mix) override;
    void SetIgnoresListenerPause(VoiceId voice, bool ignores) override;
    void SetListenerPaused(bool paused) override;
    void Advance(double seconds) override;
    double Position(VoiceId voice) const override { return _clock.Position(voice); }
    bool Finished(VoiceId voice) const override { return _clock.Finished(voice); }

    int DeviceRate() const { return _rate; }
    // Sounds that are not the game's clips (a video's soundtrack), at the device's rate, on voices of
    // their own numbered apart from the sources'.
    void PlayPcm(uint64_t track, std::shared_ptr<const PcmSound> sound, double positionFrames);
    void PausePcm(uint64_t track, bool paused);
    void StopPcm(uint64_t track);
    void SetPcmGain(uint64_t track, float gain);
    // Voices the card is playing (those with a readable file).
    size_t AudibleVoices() const { return _mixer.VoiceCount(); }
    const VoiceMixer& Mixer() const { return _mixer; }

private:
    explicit SdlAudioOutput(int rate) : _rate(rate) {}
    // The decoded file; null when it cannot be read.
    std::shared_ptr<const PcmSound> Sound(const std::string& file);
    double DeviceFrames(VoiceId voice, double clipSamples) const;

    int _rate;
    NullAudioOutput _clock;
    VoiceMixer _mixer;
    std::unordered_map<std::string, std::shared_ptr<const PcmSound>> _sounds;
    std::unordered_map<VoiceId, int> _clipRates; // the clip frequency of each voice on the card
};

} // namespace engine
