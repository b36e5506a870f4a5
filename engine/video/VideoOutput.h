#pragma once
// Where video pictures come from. The video player keeps the playback state (prepared, playing,
// paused, the time on the game's clock); the output opens a clip, says when it is ready to show
// frames, and draws the frame for a time into the player's render texture. The null output, used
// headless and in tests, is ready one frame after it is asked and "draws" by noting the frame on
// the texture; a display backend implements the same interface with a real decoder.

#include <cstdint>
#include <string>

namespace engine
{

class RenderTexture;
class VideoClip;

class VideoOutput
{
public:
    using StreamId = uint64_t;
    virtual ~VideoOutput() = default;

    enum class PrepareState
    {
        Pending,
        Ready,
        Failed,
    };

    // Opens `clip` for a stream. Preparation finishes later: Poll reports it, once per frame.
    virtual void Prepare(StreamId stream, const VideoClip& clip) = 0;
    // Called once per frame while the stream is preparing; `error` is filled on failure.
    virtual PrepareState Poll(StreamId stream, std::string& error) = 0;
    // Draws the clip's picture at `seconds` into `target` (null: decode only).
    virtual void DrawFrame(StreamId stream, double seconds, RenderTexture* target) = 0;
    // Forgets the stream; it must be prepared again before it shows anything.
    virtual void Close(StreamId stream) = 0;
    // How loud the stream's soundtrack plays, 0..1 (outputs without sound ignore it).
    virtual void SetVolume(StreamId, float) {}
};

} // namespace engine
