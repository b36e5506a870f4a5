#pragma once
// The chest tree: the "GoldKey" opens it, and the cup inside is the coffee for the bloodworm.

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class ChestTree : public InteractableObject
{
    ENGINE_CLASS(ChestTree, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    InventoryObjectRef Coffee;
    bool Opened = false;
    bool Taken = false;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location4
