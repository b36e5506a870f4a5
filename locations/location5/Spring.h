/*
 * Declares an interactable that holds its destination as handles to a map, an edge and a vertice,
 * with click and use overrides and a landing step written as a routine.
 */
#pragma once
// A spring that throws the player to a point of another walk map.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
class Vertice;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location5
{

class Spring : public InteractableObject
{
    ENGINE_CLASS(Spring, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<VerticeMovementMap> MapToSet;
    engine::Handle<Edge> EdgeToSet;
    float EdgeTToSet = 0.0f;
    // The leading colons pick the global Vertice declared at the top, outside this namespace.
    engine::Handle<::Vertice> VerticeToSet;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    bool OnCurrentMap() const;
    engine::Routine Land();
};

} // namespace InteractableObjects::Location5
