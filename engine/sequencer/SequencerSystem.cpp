#include "engine/sequencer/SequencerSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/sequencer/PlayableDirector.h"

namespace engine
{

namespace
{
// Before the skeletons (500), so the animations a sequence sets are advanced in the same frame.
const bool kRegistered = EngineSystem::Register("sequencer", 400, [](Engine& e) {
    return std::make_unique<SequencerSystem>(e);
});
} // namespace

SequencerSystem* SequencerSystem::Get()
{
    return Engine::Exists() ? Engine::Current().GetSystem<SequencerSystem>() : nullptr;
}

void SequencerSystem::OnAnimate()
{
    const TimeState& clock = _engine.Clock();
    // Notices may stop, start or destroy directors: walk a copy of the handles.
    std::vector<Handle<PlayableDirector>> directors = _directors;
    for (const auto& h : directors)
        if (PlayableDirector* d = h.Get())
            d->Tick(clock.deltaTime, clock.unscaledDeltaTime);
}

void SequencerSystem::AddDirector(PlayableDirector* director)
{
    if (std::none_of(_directors.begin(), _directors.end(),
                     [&](const Handle<PlayableDirector>& h) { return h.Get() == director; }))
        _directors.emplace_back(director);
}

void SequencerSystem::RemoveDirector(PlayableDirector* director)
{
    std::erase_if(_directors, [&](const Handle<PlayableDirector>& h) { return !h || h.Get() == director; });
}

} // namespace engine
