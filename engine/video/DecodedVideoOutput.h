#pragma once
// Video pictures decoded from the clips' files with Debian's libavformat and libavcodec, scaled to
// RGBA with libswscale into the target render texture's pixels (RenderTexture::Pixels), which the
// window draws. The player's clock chooses the frame: each draw decodes forward to the last frame
// due at that time, and a time before the frame shown (a loop, a rewind) seeks back first. A clip
// whose file is missing or unreadable gives one log line and then plays like the null output, a
// picture-less clip of its length, so the player still reaches its end and the game goes on.
// What was drawn is also noted on the texture, as the null output notes it.
//
// A clip's soundtrack is decoded whole when it is prepared and played through a sound sink (the
// window's sound card), from the video's time: it holds while the picture holds (a paused player,
// time standing still) and starts again from the picture's time after a jump (a loop, a rewind).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/video/NullVideoOutput.h"
#include "engine/video/VideoOutput.h"

namespace engine
{

class DecodedVideoOutput final : public VideoOutput
{
public:
    // Where soundtracks go: interleaved stereo floats at Rate() frames a second.
    class SoundSink
    {
    public:
        virtual ~SoundSink() = default;
        virtual int Rate() const = 0;
        virtual void Play(uint64_t track, std::shared_ptr<const std::vector<float>> samples, double seconds) = 0;
        virtual void Pause(uint64_t track, bool paused) = 0;
        virtual void Stop(uint64_t track) = 0;
        virtual void SetGain(uint64_t track, float gain) = 0;
    };

    DecodedVideoOutput();
    ~DecodedVideoOutput() override;
    DecodedVideoOutput(const DecodedVideoOutput&) = delete;
    DecodedVideoOutput& operator=(const DecodedVideoOutput&) = delete;

    void Prepare(StreamId stream, const VideoClip& clip) override;
    PrepareState Poll(StreamId stream, std::string& error) override;
    void DrawFrame(StreamId stream, double seconds, RenderTexture* target) override;
    void Close(StreamId stream) override;
    void SetVolume(StreamId stream, float volume) override;

    // Soundtracks play through `sink` (null: silent); it must outlive this output or be taken back.
    void SetSoundSink(SoundSink* sink);
    // Once per frame after the engine's step: soundtracks follow their pictures.
    void EndFrame();

    // The number (from 0) of the frame last drawn for a stream; -1 when none was.
    int64_t LastFrame(StreamId stream) const;
    // Whether the stream decodes its file (false: it plays without pictures).
    bool Decodes(StreamId stream) const;

private:
    struct Decoder;
    std::unordered_map<StreamId, std::unique_ptr<Decoder>> _decoders;
    // Streams whose file could not be opened, kept by time alone.
    NullVideoOutput _silent;
    std::unordered_map<std::string, bool> _reported; // files already logged as unreadable
    SoundSink* _sink = nullptr;
};

} // namespace engine
