#pragma once
// The bird that flies off with the third chase; in the hills it stays flown away.

#include "engine/object/HandleType.h"
#include "core/interaction/InteractableObjectMini.h"
#include "locations/location3/Location3Calls.h"

namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Dubobird : public InteractableObjectMini
{
    ENGINE_CLASS(Dubobird, InteractableObjectMini)

public:
    void Start() override;
    void Reset();
    void TimelineAnimationState(bool state);
    bool OnHills() const { return _onHills; }

    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    bool _returnToIdle = false;
    bool _onHills = false;
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
