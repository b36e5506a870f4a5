#pragma once
// A checker for a wolf-goat-carrot arrangement that uses walls instead of levers: a predator left
// with its prey sends all three back to their top places; all three on the middle map complete it.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class HandObjectPlaceLightup;
class InventoryOnFloorObject;
class VerticeMovementMap;
namespace engine
{
class GameObject;
}

namespace InteractableObjects::Location5
{

class AnimalsObserver : public engine::Behaviour
{
    ENGINE_CLASS(AnimalsObserver, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void OnWallUp(int index);
    void OnWallDown(int index);
    void ResetAnimals();
    bool Completed() const { return _completed; }
    bool WallUp(int index) const;

    engine::Array<engine::Handle<InventoryOnFloorObject>> Animals;
    engine::Handle<VerticeMovementMap> TopMap;
    engine::Handle<VerticeMovementMap> MidMap;
    engine::Array<engine::Handle<HandObjectPlaceLightup>> UpLightups;
    engine::Array<engine::Handle<HandObjectPlaceLightup>> MiddleLightups;
    engine::Handle<engine::GameObject> ClosedDoor;
    engine::Handle<engine::GameObject> GoToWindow3;

private:
    // True when a forbidden pair was found (and the animals were reset).
    bool ScanMiddleRow();

    engine::Array<bool> _wallsUp;
    bool _completed = false;
};

} // namespace InteractableObjects::Location5
