/*
 * Keeps one record per stream in a map and decodes nothing. Prepare writes the record, Poll counts
 * its calls up to readiness, and DrawFrame turns a time into a frame number that it stores and
 * notes on the texture. Calls for an unknown stream are harmless: Poll fails, DrawFrame does
 * nothing and LastFrame gives -1.
 */
#include "engine/video/NullVideoOutput.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoClip.h"

namespace engine
{

void NullVideoOutput::Prepare(StreamId stream, const VideoClip& clip)
{
    _streams[stream] = Stream{clip.Name(), clip.frameRate(), static_cast<int64_t>(clip.frameCount()), 0, -1};
}

VideoOutput::PrepareState NullVideoOutput::Poll(StreamId stream, std::string& error)
{
    auto it = _streams.find(stream);
    if (it == _streams.end())
    {
        error = "the stream was never opened";
        return PrepareState::Failed;
    }
    // With `_prepareFrames` at 3, the polls give Pending, Pending, Ready; 0 and 1 both give Ready
    // on the first poll.
    return ++it->second.waited >= _prepareFrames ? PrepareState::Ready : PrepareState::Pending;
}

void NullVideoOutput::DrawFrame(StreamId stream, double seconds, RenderTexture* target)
{
    auto it = _streams.find(stream);
    if (it == _streams.end())
        return;
    Stream& s = it->second;
    // The small addition keeps a product such as 2.9999999 from being floored to frame 2 instead
    // of 3.
    int64_t frame = static_cast<int64_t>(std::floor(seconds * s.frameRate + 1e-6));
    int64_t last = s.frameCount - 1;
    // A 6.5 s clip at 30 fps has 195 frames, so drawing at 6.5 s gives 194; a clip without frames
    // gives 0.
    if (frame > last)
        frame = last < 0 ? 0 : last;
    s.lastFrame = frame;
    if (target)
        target->SetLastDrawn(Str("video '", s.clip, "' frame ", frame));
}

int64_t NullVideoOutput::LastFrame(StreamId stream) const
{
    auto it = _streams.find(stream);
    return it == _streams.end() ? -1 : it->second.lastFrame;
}

} // namespace engine
