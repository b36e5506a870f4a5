#pragma once
// The umbrella hanging behind the last log: the player glides down with it to the lower screen,
// where the fallen umbrella is then taken, adding two items.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class Vertice;
class VerticeMovementMap;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace location6
{

class Log;
class SaveHelper62;

class Umbrella : public InteractableObject
{
    ENGINE_CLASS(Umbrella, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<VerticeMovementMap> MapToCheck;
    engine::Handle<engine::GameObject> ToDisable;
    engine::Handle<location6::Log> LastLog;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> TopCollider;
    engine::Handle<engine::Collider2D> BotCollider;
    engine::Handle<VerticeMovementMap> MapToSet;
    engine::Handle<Edge> EdgeToSet;
    engine::Handle<Vertice> VerticeToSet;
    float EdgeTToset = 0.0f;
    engine::Handle<Edge> EdgeAfterFall;
    InventoryObjectRef ToAdd;
    InventoryObjectRef ToAdd2;
    engine::Handle<location6::SaveHelper62> SaveHelper;

private:
    engine::Routine delay();
    bool Dropped() const;
    void Lower();
    void Fallen();

};

} // namespace location6
