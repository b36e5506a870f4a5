#pragma once
// The output of headless runs and tests: no pictures. A stream is ready `PrepareFrames()` frames
// after it was asked for (1 unless a test sets otherwise, so the prepared notice always comes in a
// later frame, as a real decoder's would); a drawn frame is written on the target texture as
// "video '<clip>' frame <n>".

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/video/VideoOutput.h"

namespace engine
{

class NullVideoOutput : public VideoOutput
{
public:
    void Prepare(StreamId stream, const VideoClip& clip) override;
    PrepareState Poll(StreamId stream, std::string& error) override;
    void DrawFrame(StreamId stream, double seconds, RenderTexture* target) override;
    void Close(StreamId stream) override { _streams.erase(stream); }

    int PrepareFrames() const { return _prepareFrames; }
    void SetPrepareFrames(int frames) { _prepareFrames = frames < 0 ? 0 : frames; }
    // The frame last drawn for a stream; -1 when none was.
    int64_t LastFrame(StreamId stream) const;
    size_t StreamCount() const { return _streams.size(); }

private:
    struct Stream
    {
        std::string clip;
        double frameRate = 30.0;
        int64_t frameCount = 0;
        int waited = 0;
        int64_t lastFrame = -1;
    };
    std::unordered_map<StreamId, Stream> _streams;
    int _prepareFrames = 1;
};

} // namespace engine
