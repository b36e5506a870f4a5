#pragma once
// An edge of a walk graph: the curve the player walks between two vertices, with its walking data.

#include "core/movement/BezierSpline.h"
#include "core/movement/MoveTypes.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class Vertice;

class Edge : public engine::Behaviour
{
    ENGINE_CLASS(Edge, engine::Behaviour)

public:
    // Pins the curve's ends to the vertices every frame.
    void Update() override;
    void PinToVertices();
    // The speed factor and the player's depth at parameter t along the edge.
    float SpeedAt(float t) const;
    float DepthAt(float t) const;

    engine::Handle<Vertice> FirstVertice;
    engine::Handle<Vertice> SecondVertice;
    engine::Handle<BezierSpline> Line;
    int EdgeI = 0;
    float MovementSpeed = 1.0f;
    // A further speed factor over the edge's parameter.
    engine::AnimationCurve SpeedCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float Z1 = -1.0f;
    float Z2 = -1.0f;
    // The depth blend from Z1 to Z2 over the parameter.
    engine::AnimationCurve ZCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    MoveTypes MoveType = MoveTypes::Long;
    bool RotatePlayerToEdge = false;
};
