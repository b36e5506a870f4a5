#pragma once
// The dragonfly bridge: counts its finished halves; the second plays a short scene with two
// dragons and joins the two banks to the walk graph.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class Edge;
class InventoryOnFloorObject;
class SoundHelperObject;
class Vertice;
class VerticeMovementMap;
namespace engine
{
class SkeletonAnimation;
}

namespace location6
{

class ShootingFlower;

class Bridge : public engine::Behaviour
{
    ENGINE_CLASS(Bridge, engine::Behaviour)

public:
    void Start() override;
    // One half is finished.
    void AddPart();
    void BuildBridgeStep();
    void HandleLeftTaken() { LeftCarrot = true; }
    void HandleRightTaken() { RightCarrot = true; }

    int Parts = 0;
    bool LeftCarrot = false;
    bool RightCarrot = false;
    engine::Handle<InventoryOnFloorObject> LeftCarrotObj;
    engine::Handle<InventoryOnFloorObject> RightCarrotObj;
    engine::Handle<engine::GameObject> Visual1;
    engine::Handle<engine::GameObject> Visual2;
    engine::Handle<VerticeMovementMap> Map;
    engine::Handle<Vertice> FirstVertice;
    engine::Handle<Vertice> MiddleVertice;
    engine::Handle<Vertice> SecondVertice;
    engine::Handle<Edge> EdgeToAdd;
    engine::Handle<Edge> EdgeToAddRight;
    engine::Handle<ShootingFlower> Flower;
    engine::Handle<engine::SkeletonAnimation> Dragon1;
    engine::Handle<engine::SkeletonAnimation> Dragon2;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void WatchCarrot(const engine::Handle<InventoryOnFloorObject>& carrot, bool taken, void (Bridge::*handler)(),
                     const char* side);
    // Joins the two banks to the walk graph, once.
    void Extend();
    engine::Routine ClosingScene();

    bool _activated = false;
    int _parts = 0;
};

} // namespace location6
