#pragma once
// The fifth screen's controller: the antagonist's entrance, the rescued creatures, the stone's two
// conditions and its final lighting, and the ending cutscene up to the closing dialogue.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace Location1_
{

class Maze;

class Cutscene15 : public engine::Behaviour
{
    ENGINE_CLASS(Cutscene15, engine::Behaviour)

public:
    void Start() override;
    void SomeoneSaved() { ++_counter; }
    void SetRunes();
    void SetMaze();
    void StartCutscene();
    void Unsubscribe();
    int Saved() const { return _counter; }

    engine::Handle<engine::SkeletonAnimation> EvilGuy;
    engine::Handle<engine::GameObject> FinalModal;
    engine::Handle<Maze> Stone;
    engine::Handle<engine::GameObject> UIToActivateOnComplete;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::Transform> NewPos;

private:
    void checkout();
    void OnBodyComplete(engine::TrackEntry* entry);
    void OnBodyEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    engine::Routine introDelay();
    engine::Routine stoneAllAnimation();
    engine::Routine cutsceneOutro();

    int _counter = 0;
    bool _runes = false;
    bool _maze = false;
    bool _firstAnimationShowed = false;
    engine::Handle<engine::SkeletonAnimation> _body;
    uint64_t _completeToken = 0;
    uint64_t _eventToken = 0;
};

} // namespace Location1_
