#pragma once
// The second prankster: a tap plays its reaction over its frozen idle.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{

class Prikoluha2 : public InteractableObjectMini
{
    ENGINE_CLASS(Prikoluha2, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace InteractableObjects::Location7
