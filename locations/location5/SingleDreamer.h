#pragma once
// One sleeper of a group: its hover and tap go to the group.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace InteractableObjects::Location5
{

class Dreamers;

class SingleDreamer : public InteractableObject
{
    ENGINE_CLASS(SingleDreamer, InteractableObject)

public:
    void OnMouseOn() override;
    void OnMouseClick() override;

    engine::Handle<Location5::Dreamers> Dreamers;
};

} // namespace InteractableObjects::Location5
