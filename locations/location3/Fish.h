#pragma once
// A fish of the collection book that flaps at a tap.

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

class Fish : public InteractableObjectMini
{
    ENGINE_CLASS(Fish, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    // The flap for a draw r of 0..99.
    static const char* ClickFor(int r);

    engine::Handle<engine::SkeletonAnimation> Animator;
    std::string CollectionTemplate;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    bool _collected = false;
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
