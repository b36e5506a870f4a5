#pragma once
// The door into the second screen: the first time it starts it opens, walks the player in along
// edge 0 of its screen's map once that map is the current one, and closes again.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class VerticeMovementMap;
namespace engine
{
class GameObject;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class LeftDoor : public engine::Behaviour
{
    ENGINE_CLASS(LeftDoor, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<VerticeMovementMap> CurrentMap;
    engine::Handle<engine::GameObject> TipsToActivate;
    engine::Handle<engine::GameObject> TipsToActivate2;
    engine::Handle<engine::GameObject> TipsToActivate3;
    engine::Handle<engine::GameObject> TipsToDeactivate;

private:
    engine::Routine WalkIn();

    bool _played = false;
};

} // namespace InteractableObjects::Location5
