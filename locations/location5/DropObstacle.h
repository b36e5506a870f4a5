#pragma once
// An obstacle that shows and hides itself in turn; while shown, a player standing inside its
// stretch of an edge (bounds excluded) is put onto another walk map.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class Edge;
class VerticeMovementMap;
namespace engine
{
class SpriteRenderer;
}

namespace InteractableObjects::Location5
{

class DropObstacle : public engine::Behaviour
{
    ENGINE_CLASS(DropObstacle, engine::Behaviour)

public:
    void FixedUpdate() override;
    // One physics step of `dt` seconds.
    void Step(float dt);
    bool Shown() const { return _active; }

    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    float TimeToInactive = 1.0f;
    float TimeToBeInactive = 1.0f;
    float StartTime = 0.0f;
    engine::Handle<Edge> EdgeToCheck;
    float MinToCheck = 0.0f;
    float MaxToCheck = 1.0f;
    engine::Handle<VerticeMovementMap> MapToSet;
    engine::Handle<Edge> EdgeToSet;
    float EdgeTToSet = 0.0f;

private:
    bool _active = true;
};

} // namespace InteractableObjects::Location5
