#pragma once
// Fixes the look of one skeletal prop of the fair when the scene starts: some slots emptied, some
// given other attachments.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location7
{

class BackPipeHide : public engine::Behaviour
{
    ENGINE_CLASS(BackPipeHide, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
};

} // namespace InteractableObjects::Location7
