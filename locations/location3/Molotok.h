#pragma once
// A bird of the collection book that fidgets now and then and squawks at a tap.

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

class Molotok : public InteractableObjectMini
{
    ENGINE_CLASS(Molotok, InteractableObjectMini)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    float IdleRandMin = 5.0f;
    float IdleRandMax = 8.0f;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::string CollectionTemplate;

private:
    void Fidget();

    float _lastCountFrom = 0.0f;
    float _nextTime = 0.0f;
    bool _collected = false;
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
