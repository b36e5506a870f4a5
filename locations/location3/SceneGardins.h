#pragma once
// The theatre's curtains, opened a third, a half and all the way as the bags drop.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class SceneGardins : public engine::Behaviour
{
    ENGINE_CLASS(SceneGardins, engine::Behaviour)

public:
    void OnBag(int step) { CheckoutAnimation(step); }
    void LoadOnBag(int step);
    // The opening animation of a step (1 to 3), or null.
    static const char* StepAnimation(int step);

    engine::Handle<engine::SkeletonAnimation> Animator;
    bool Opened = false;

private:
    friend class Stage;
    void CheckoutAnimation(int step);
};

} // namespace InteractableObjects::Location3
