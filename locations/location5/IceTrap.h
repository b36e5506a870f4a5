#pragma once
// A spinning ice hazard: when it touches the player on its edge of its walk map, the player falls
// and lands on the map below, left or right of the landing stretch's middle.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/routine/Routine.h"

class Edge;
class SoundHelperObject;
class Vertice;
class VerticeMovementMap;

namespace InteractableObjects::Location5
{

class IceTrap : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_CLASS(IceTrap, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Hit();
    bool Falling() const { return _pause; }

    engine::Handle<SoundHelperObject> SoundHelper;
    float Speed = 0.0f;
    engine::Handle<VerticeMovementMap> CorrectMap;
    int Edge = 0;
    engine::Handle<VerticeMovementMap> MapToSet;
    engine::Handle<::Vertice> VerticeToSet;
    engine::Handle<::Vertice> VerticeToSet2;
    engine::Handle<::Edge> LeftEdge;
    engine::Handle<::Edge> RightEdge;
    engine::Handle<engine::Transform> Vertice;
    engine::Handle<engine::Transform> VerticeLeft;
    engine::Handle<engine::Transform> VerticeRight;

private:
    engine::Routine Land();

    engine::Handle<engine::Transform> _transform;
    bool _pause = false;
};

} // namespace InteractableObjects::Location5
