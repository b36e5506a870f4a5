#pragma once
// The jam jar on the shelf: broken by the player, drunk once by the insect.

#include "core/interaction/InteractableObject.h"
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

class JamJar : public InteractableObject
{
    ENGINE_CLASS(JamJar, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void Drink();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool Broken = false;
    bool Drinked = false;
    engine::Handle<engine::Collider2D> Collider;

private:
    SkeletonListener _completion;
    SkeletonListener _body;
};

} // namespace InteractableObjects::Location3
