#pragma once
// The trampoline's own frame: the girl only pushes it.

#include "engine/object/HandleType.h"
#include "core/interaction/InteractableObject.h"
#include "locations/location3/Location3Calls.h"

namespace InteractableObjects::Location3
{

class Batut : public InteractableObject
{
    ENGINE_CLASS(Batut, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;

private:
    SkeletonListener _body;
};

} // namespace InteractableObjects::Location3
