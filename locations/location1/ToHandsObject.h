#pragma once
// An object the player walks to and takes away; it may free another one for use.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location1
{

class ToHandsObject : public InteractableObject
{
    ENGINE_CLASS(ToHandsObject, InteractableObject)

public:
    void OnMouseClick() override;
    void OnUse() override;

    InventoryObjectRef InventoryObject;
    engine::Handle<ToHandsObject> ToMakeFree;
};

} // namespace location1
