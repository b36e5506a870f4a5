#pragma once
// The engine's video service: the output (null unless a display backend sets one) and the players
// whose preparation and playback it moves on in the late phase of each frame.

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"
#include "engine/video/VideoOutput.h"

namespace engine
{

class VideoPlayer;

class VideoSystem : public EngineSystem
{
public:
    explicit VideoSystem(Engine& engine);
    ~VideoSystem() override;
    // The current engine's video system; null when no engine exists.
    static VideoSystem* Get();

    VideoOutput& Output() { return *_output; }
    // Replaces the output; prepared players open their clips on the new one and carry on.
    void SetOutput(std::unique_ptr<VideoOutput> output);

    void OnLateFrame() override;

    // ---- players ----
    VideoOutput::StreamId NewStream() { return ++_nextStream; }
    void AddPlayer(VideoPlayer* player);
    void RemovePlayer(VideoPlayer* player);

private:
    Engine& _engine;
    std::unique_ptr<VideoOutput> _output;
    std::vector<Handle<VideoPlayer>> _players;
    VideoOutput::StreamId _nextStream = 0;
};

} // namespace engine
