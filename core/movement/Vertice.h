#pragma once
// A place of a walk graph where the player can stand; its collider on the "Map" layer takes taps.

#include "core/movement/MoveTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class Edge;
class HandObjectPlaceLightup;
class VerticeMovementMap;

class Vertice : public engine::Behaviour
{
    ENGINE_CLASS(Vertice, engine::Behaviour)

public:
    void Awake() override;

    engine::Handle<engine::Transform> Transform;
    int VerticeI = 0;
    // The edges that meet here; the first is also the edge used for walks to this vertex.
    engine::Array<engine::Handle<Edge>> Edges;
    engine::Handle<VerticeMovementMap> ConnectedToMap;
    bool CanStayOn = true;
    int TargetIfCantStay = 0;
    float TargetIIfCantStay = 0.0f;
    ::StayType StayType = ::StayType::Left;
    // An optional set-down place at this vertex.
    engine::Handle<HandObjectPlaceLightup> HandObjectPlace;
};
