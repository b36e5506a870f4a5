/*
 * Extends the small interactable with its own start and click handling, and keeps a skeleton
 * animator, a sound helper and a private listener that lives as long as the hat itself.
 */
#pragma once
// A hat that wobbles at a tap.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class Hat : public InteractableObjectMini
{
    ENGINE_CLASS(Hat, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
