#pragma once
// The frightened creature on the dirt over the third rune: once the flower is covered it jumps off,
// uncovering the rune, and counts as rescued.

#include "core/interaction/InteractableObject.h"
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

class Cutscene15;
class Symbol;

class PotAnimal : public InteractableObject
{
    ENGINE_CLASS(PotAnimal, InteractableObject)

public:
    void Start() override;
    void Jump();
    bool Solved() const { return _solved; }
    void OnComplete(engine::TrackEntry* entry);
    void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);

    engine::Handle<Cutscene15> Cutscene;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<::Location1_::Symbol> Symbol;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine RandomSounds();

    bool _solved = false;
    uint64_t _completeToken = 0;
    uint64_t _eventToken = 0;
};

} // namespace Location1_
