#pragma once
// A shy creature of the collection book that peeks out now and then; a tap while it shows collects it.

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

class FlexyHelper;

class Flexy : public InteractableObjectMini
{
    ENGINE_CLASS(Flexy, InteractableObjectMini)

public:
    void Start() override;
    void Update() override;
    void OnMouseOn() override {}
    void OnMouseClick() override;
    float Delay() const { return _delay; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    float MinDelay = 0.0f;
    std::string Animation;
    engine::Handle<::InteractableObjects::Location3::FlexyHelper> FlexyHelper;
    engine::Handle<engine::Collider2D> Collider;
    std::string CollectionTemplate;

private:
    float _delay = 0.0f;
    SkeletonListener _events;
};

} // namespace InteractableObjects::Location3
