/*
 * Owns the output and ticks the registered players against it once per late frame. Players
 * register themselves when they prepare and leave when disabled; the list holds handles, so a
 * destroyed player is skipped.
 */
#include "engine/video/VideoSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/video/NullVideoOutput.h"
#include "engine/video/VideoPlayer.h"

namespace engine
{

namespace
{
// The constant exists for its initialiser, which registers the factory during static
// initialisation.
const bool kRegistered = EngineSystem::Register("video", 210, [](Engine& e) {
    return std::make_unique<VideoSystem>(e);
});
} // namespace

VideoSystem::VideoSystem(Engine& engine) : _engine(engine), _output(std::make_unique<NullVideoOutput>()) {}

VideoSystem::~VideoSystem() = default;

VideoSystem* VideoSystem::Get() { return Engine::Exists() ? Engine::Current().GetSystem<VideoSystem>() : nullptr; }

void VideoSystem::SetOutput(std::unique_ptr<VideoOutput> output)
{
    // Passing null brings back the null output, so Output() has something to refer to. Players
    // keep their stream ids on the new output.
    _output = output ? std::move(output) : std::make_unique<NullVideoOutput>();
    for (const auto& h : _players)
        if (VideoPlayer* p = h.Get())
            p->Reopen(*_output);
}

void VideoSystem::OnLateFrame()
{
    const TimeState& clock = _engine.Clock();
    // Notices may stop, start or destroy players: walk a copy of the handles.
    std::vector<Handle<VideoPlayer>> players = _players;
    // A player added by a notice is first ticked in the next frame. One stopped during the walk is
    // still visited, but Tick returns at once for an idle player.
    for (const auto& h : players)
        if (VideoPlayer* p = h.Get())
            p->Tick(*_output, clock.deltaTime, clock.unscaledDeltaTime);
}

void VideoSystem::AddPlayer(VideoPlayer* player)
{
    if (std::none_of(_players.begin(), _players.end(), [&](const Handle<VideoPlayer>& h) { return h.Get() == player; }))
        _players.emplace_back(player);
}

void VideoSystem::RemovePlayer(VideoPlayer* player)
{
    // Handles whose player is gone are swept out on the same pass.
    std::erase_if(_players, [&](const Handle<VideoPlayer>& h) { return !h || h.Get() == player; });
}

} // namespace engine
