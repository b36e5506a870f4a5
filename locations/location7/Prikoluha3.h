#pragma once
// The third prankster: a tap makes it jump; the outro makes it jump too ("cutscene_jump").

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{

class Prikoluha3 : public InteractableObjectMini
{
    ENGINE_CLASS(Prikoluha3, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace InteractableObjects::Location7
