#pragma once
// The storyteller "Fisher": a tap (no walk) opens its dialogue and lists it as met.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class Spiderfisher : public InteractableObject
{
    ENGINE_CLASS(Spiderfisher, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void PointerCursor() override {}
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> BubbleBig;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;

private:
    void OnComplete(engine::TrackEntry* entry);

    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
};

} // namespace location6
