#pragma once
// The lock that keeps the bridge raised: reachable once the first monster head is dealt with, it
// opens the sliding puzzle and, when that is solved, lets the bridge down.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace location4
{

class Lock : public InteractableObject
{
    ENGINE_CLASS(Lock, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    // Makes the lock reachable.
    void Open();
    // The puzzle is solved: the bridge comes down.
    void MinigameCompleted();

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::GameObject> LockMinigame;
    engine::Handle<engine::SkeletonAnimation> BrigdeAnimator;
    engine::Array<engine::Handle<engine::Collider2D>> CollidersToEnable;
    bool Opened = false;
    bool Solved = false;

private:
    void SetOwnCollider(bool on);
    void SetBridgeColliders(bool on);
    engine::Routine OpenModal();
};

} // namespace location4
