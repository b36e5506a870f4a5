#pragma once
// The fair's cannon and its rings. Its ring-and-shot sequence ends with the lock's figure shot and
// the totem falling; nothing in the game starts it, scene data may bind it.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{

class CombinationLock;

class Cannon : public engine::Behaviour
{
    ENGINE_CLASS(Cannon, engine::Behaviour)

public:
    void Start() override;
    void ShowRings();
    void HideRings();
    void Shoot();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<InteractableObjects::Location7::CombinationLock> CombinationLock;

private:
    engine::Routine Rings();
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace InteractableObjects::Location7
