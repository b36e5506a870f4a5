#pragma once
// The yard's manipulator: it unfolds once every mole figure stands, opens the tile board when used
// and, when the board is won, throws its load at the first window's door.

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class FirstWindowDoor;
class MoleHole;

class Manipulator : public InteractableObject
{
    ENGINE_CLASS(Manipulator, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;

    void Activate();
    void SetCompleted();
    bool Complete() const { return _complete; }

    engine::Handle<engine::GameObject> ManipulatorPuzzle;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> ThrowDisable;
    engine::Handle<engine::SkeletonAnimation> AnimatorTarget;
    engine::Handle<location2::FirstWindowDoor> FirstWindowDoor;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<location2::MoleHole> MoleHole;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine OpenIdle();
    engine::Routine Throw();
    void OnAnimatorComplete(engine::TrackEntry* entry);

    bool _complete = false;
    uint64_t _listener = 0;
};

} // namespace location2
