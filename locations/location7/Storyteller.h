#pragma once
// The fair's storyteller: idles, now and then plays a variation at the end of an idle loop, and
// tells its story when the player walks up; hearing it records its key for the achievement.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{

class Storyteller : public InteractableObject
{
    ENGINE_CLASS(Storyteller, InteractableObject)

public:
    void OnUse() override;
    void Start() override;
    void Update() override;
    void PointerCursor() override {}
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> Bubble;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;
    float _t = 0.0f;
    float _RandomlyActivateTime = 0.0f;
    bool _RandomlyActivate = false;

private:
    void OnComplete(engine::TrackEntry* entry);
    void NewDelay();
};

} // namespace InteractableObjects::Location7
