#pragma once
// Moves the playing directors on, once per frame after the routines and before the skeletons
// advance (so animations a sequence sets are posed in the same frame).

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"

namespace engine
{

class PlayableDirector;

class SequencerSystem : public EngineSystem
{
public:
    explicit SequencerSystem(Engine& engine) : _engine(engine) {}
    static SequencerSystem* Get();

    void OnAnimate() override;

    void AddDirector(PlayableDirector* director);
    void RemoveDirector(PlayableDirector* director);

private:
    Engine& _engine;
    std::vector<Handle<PlayableDirector>> _directors;
};

} // namespace engine
