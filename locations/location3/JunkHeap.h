#pragma once
// The junk heap by the samurai: it takes the bowl, the plate and the stool in any order, each shown
// in the next of its slots; the third completes it and opens the way up to the pepper.

#include <memory>
#include <string>

#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Trampoline;

class JunkHeap : public InteractableObject
{
    ENGINE_CLASS(JunkHeap, InteractableObject)

public:
    class JunkInitialState;
    class JunkOneItemState;
    class JunkTwoItemsState;
    class JunkThreeItemsState;

    void Start() override;
    void OnMouseOn() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;

    void SetTransition(Transition t);
    void HidePepper();
    StateID CurrentStateID() const { return Fsm ? Fsm->CurrentStateID() : StateID::NullStateID; }
    int ItemsCount() const { return _itemsCount; }
    static bool Takes(const InventoryObjectRef& item);

    engine::Handle<engine::GameObject> ToEnableOnCompletion;
    std::unique_ptr<FSMSystem> Fsm;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<::InteractableObjects::Location3::Trampoline> Trampoline;
    engine::Handle<engine::GameObject> PepperToHide;
    engine::Handle<SoundHelperObject> SoundHelper;
    Transition CurrentTransition = Transition::ObjectInitial;

    // One placing's gesture, heap animations, slot, loops and end (a table row in the source).
    struct Placing;

private:
    // The gesture and heap animations of placing the n-th item (0, 1, 2).
    void Place(int n, std::string& key);
    void Restore();

    int _itemsCount = 0;
    bool _pepperTaken = false;
    std::string _first;
    std::string _second;
    std::string _third;
    SkeletonListener _placed;
    SkeletonListener _hand;
};

} // namespace InteractableObjects::Location3
