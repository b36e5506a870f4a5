/*
 * Runs voices on two things at once: a clock that counts positions and ends by game time, and a
 * mixer that fills the device's buffer through SDL_mixer's music hook. Starting, stopping, seeking
 * and mixing go to both, the clock in clip samples and the mixer in device frames. A clip without
 * a readable file still runs on the clock while the mixer holds no voice for it. PCM tracks skip
 * the clock and live in the mixer alone.
 */
#include "engine/backend/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine
{
namespace
{
constexpr int kRate = 44100;
// 1024 frames at 44100 Hz are about 23 ms of sound for each call of the hook.
constexpr int kChunkFrames = 1024;

void MixHook(void* mixer, Uint8* stream, int bytes)
{
    std::memset(stream, 0, static_cast<size_t>(bytes));
    auto* out = reinterpret_cast<float*>(stream);
    // One stereo float frame takes 8 bytes, so 8192 bytes ask for 1024 frames.
    static_cast<VoiceMixer*>(mixer)->Mix(out, static_cast<size_t>(bytes) / (2 * sizeof(float)));
}
} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Warning(Str("sound: no sound device, playing silently: ", SDL_GetError()));
        return nullptr;
    }
    // Exactly float stereo at our rate: SDL converts for the card if it needs to.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, kChunkFrames, nullptr, 0) != 0)
    {
        Log::Warning(Str("sound: the sound device did not open, playing silently: ", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(Str("sound: OGG files cannot be decoded here: ", Mix_GetError()));
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(kRate));
    // The hook keeps a raw pointer into the heap object, which stays valid when the unique_ptr is
    // moved.
    Mix_HookMusic(MixHook, &out->_mixer);
    Log::Info(Str("sound: playing on '", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", "' at ",
                  kRate, " Hz"));
    return out;
}

SdlAudioOutput::~SdlAudioOutput()
{
    // No more calls into the mixer once this returns.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const PcmSound> SdlAudioOutput::Sound(const std::string& file)
{
    if (file.empty())
        return nullptr;
    auto it = _sounds.find(file);
    if (it != _sounds.end())
        return it->second;
    std::shared_ptr<PcmSound> sound;
    if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str()))
    {
        sound = std::make_shared<PcmSound>();
        // Mix_LoadWAV has already converted the file to the device's float stereo, and alen counts
        // bytes, hence the division.
        sound->samples.resize(chunk->alen / sizeof(float));
        std::memcpy(sound->samples.data(), chunk->abuf, sound->samples.size() * sizeof(float));
        Mix_FreeChunk(chunk);
    }
    else
        Log::Warning(Str("sound: cannot read '", file, "', it stays silent: ", Mix_GetError()));
    // A null result is stored too, so an unreadable file is neither tried nor logged again.
    _sounds.emplace(file, sound);
    return sound;
}

// Rescales a clip position to the device's rate: sample 11025 of a 22050 Hz clip is frame 22050 at
// 44100 Hz. A voice with no known or positive clip rate keeps its number unchanged.
double SdlAudioOutput::DeviceFrames(VoiceId voice, double clipSamples) const
{
    auto it = _clipRates.find(voice);
    int clipRate = it == _clipRates.end() || it->second <= 0 ? _rate : it->second;
    return clipSamples * _rate / clipRate;
}

void SdlAudioOutput::Start(VoiceId voice, const AudioClip& clip, double positionSamples, const AudioVoiceMix& mix)
{
    _clock.Start(voice, clip, positionSamples, mix);
    std::shared_ptr<const PcmSound> sound = Sound(clip.File());
    if (!sound)
    {
        // The voice number may still carry an earlier clip, whose rate and sound must not go on
        // under the silent one.
        _clipRates.erase(voice);
        _mixer.Stop(voice);
        return;
    }
    // Stored before the next line, because DeviceFrames looks the rate up by voice.
    _clipRates[voice] = clip.frequency();
    _mixer.Start(voice, std::move(sound), DeviceFrames(voice, positionSamples), mix);
}

void SdlAudioOutput::Stop(VoiceId voice)
{
    _clock.Stop(voice);
    _mixer.Stop(voice);
    _clipRates.erase(voice);
}

void SdlAudioOutput::SetPaused(VoiceId voice, bool paused)
{
    _clock.SetPaused(voice, paused);
    _mixer.SetPaused(voice, paused);
}

void SdlAudioOutput::Seek(VoiceId voice, double positionSamples)
{
    _clock.Seek(voice, positionSamples);
    _mixer.Seek(voice, DeviceFrames(voice, positionSamples));
}

void SdlAudioOutput::SetMix(VoiceId voice, const AudioVoiceMix& mix)
{
    _clock.SetMix(voice, mix);
    _mixer.SetMix(voice, mix);
}

void SdlAudioOutput::SetIgnoresListenerPause(VoiceId voice, bool ignores)
{
    _clock.SetIgnoresListenerPause(voice, ignores);
    _mixer.SetIgnoresListenerPause(voice, ignores);
}

void SdlAudioOutput::SetListenerPaused(bool paused)
{
    _clock.SetListenerPaused(paused);
    _mixer.SetListenerPaused(paused);
}

// Only the clock moves here; the mixer moves on as the device asks for more sound.
void SdlAudioOutput::Advance(double seconds) { _clock.Advance(seconds); }

namespace
{
// Far above any source's voice number.
constexpr AudioOutput::VoiceId kPcmVoices = AudioOutput::VoiceId{1} << 62;
} // namespace

// Positions are already in device frames, so nothing is rescaled; the offset keeps track numbers
// clear of the sources' voices.
void SdlAudioOutput::PlayPcm(uint64_t track, std::shared_ptr<const PcmSound> sound, double positionFrames)
{
    _mixer.Start(kPcmVoices + track, std::move(sound), positionFrames, AudioVoiceMix{});
}

void SdlAudioOutput::PausePcm(uint64_t track, bool paused) { _mixer.SetPaused(kPcmVoices + track, paused); }

void SdlAudioOutput::StopPcm(uint64_t track) { _mixer.Stop(kPcmVoices + track); }

void SdlAudioOutput::SetPcmGain(uint64_t track, float gain)
{
    // The whole mix is replaced, so everything but the gain goes back to its default.
    AudioVoiceMix mix;
    mix.gain = gain;
    _mixer.SetMix(kPcmVoices + track, mix);
}

} // namespace engine
