#pragma once
// One of the three levers: the player walks there and pulls it; the pull lands at the body's
// lever event. The girl pulling the middle one also works the heater's dashboard.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location5
{

class Levers;

class LeverObject : public InteractableObject
{
    ENGINE_CLASS(LeverObject, InteractableObject)

public:
    void OnUse() override;
    void OnMouseClick() override;

    engine::Handle<Location5::Levers> Levers;
    int Index = 0;
    engine::Handle<engine::SkeletonAnimation> HeaterAnimator;
};

} // namespace InteractableObjects::Location5
