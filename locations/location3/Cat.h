#pragma once
// The cat of the second chase: it waits by the stall until it has run into the hills.

#include "engine/object/HandleType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Cat : public engine::Behaviour
{
    ENGINE_CLASS(Cat, engine::Behaviour)

public:
    void Start() override;
    void ToIdle(bool state);

    engine::Handle<engine::SkeletonAnimation> Animator;

    bool InHills() const { return _hills; }

private:
    bool _hills = false;
};

} // namespace InteractableObjects::Location3
