#pragma once
// A clickable wall between two middle places of the wall-based checker: each use raises or lowers
// it.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class GameObject;
}

namespace InteractableObjects::Location5
{

class AnimalsObserver;

class AnimalsWall : public InteractableObject
{
    ENGINE_CLASS(AnimalsWall, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    bool Solved = false;
    engine::Handle<engine::GameObject> WallRepresentation;
    engine::Handle<Location5::AnimalsObserver> AnimalsObserver;
    bool IsOn = false;
    int WallIndex = 0;
};

} // namespace InteractableObjects::Location5
