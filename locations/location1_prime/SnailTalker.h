#pragma once
// The talking snail that walks in once the porridge is done; a tap opens its bubble and counts it
// among the storytellers met.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class SnailTalker : public InteractableObject
{
    ENGINE_CLASS(SnailTalker, InteractableObject)

public:
    void Start() override;
    void PointerCursor() override {}
    void OnMouseClick() override;
    void Init();
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<engine::GameObject> Bubble;
    bool _appear = false;

private:
    engine::Routine delayInit();

    uint64_t _completeToken = 0;
};

} // namespace Location1_
