#pragma once
// The cow's back: the girl who tries to climb it is thrown off; the cube head only tries.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace InteractableObjects::Location5
{

class Cow;

class CowClimb : public InteractableObject
{
    ENGINE_CLASS(CowClimb, InteractableObject)

public:
    void OnUse() override;

    engine::Handle<Location5::Cow> Cow;
};

} // namespace InteractableObjects::Location5
