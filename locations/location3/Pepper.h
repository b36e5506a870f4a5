#pragma once
// The pepper on the heap's top, reached only from the last place of the hop chain.

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class AnMovementMainObject;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class JunkHeap;
class Trampoline;

class Pepper : public InteractableObject
{
    ENGINE_CLASS(Pepper, InteractableObject)

public:
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    // The chain's place from which the pepper can be taken.
    static constexpr int kTakePlace = 4;

    engine::Handle<AnMovementMainObject> ConnectedToObject;
    InventoryObjectRef ObjectToAdd;
    engine::Handle<JunkHeap> Heap;
    engine::Handle<::InteractableObjects::Location3::Trampoline> Trampoline;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    bool GirlOnTop() const;

    SkeletonListener _grab;
    SkeletonListener _taken;
};

} // namespace InteractableObjects::Location3
