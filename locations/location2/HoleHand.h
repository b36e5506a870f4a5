/*
 * Declares the hand as a set of input overrides that decide what a click, use or drop may do, and
 * private routines that time the clips and sounds following from them. Start has to run first,
 * since it attaches OnHandComplete, without which the hand would not become usable again after a
 * bark.
 */
#pragma once
// The hand in the hole: summoned, it barks when touched; given the lollipop it hands it to the
// mechanical grandpa and the elevator starts.

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Elevator;
class MechDed;

class HoleHand : public InteractableObject
{
    ENGINE_CLASS(HoleHand, InteractableObject)

public:
    // The item key that OnDropObject compares a dropped object with.
    static constexpr const char* _accepted_key = "Candy";

    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    void CheckoutSave();
    void Reaction();
    bool Completed() const { return _completed; }
    bool Appeared() const { return _appeared; }

    std::string KeyToAccept;
    engine::Handle<engine::SkeletonAnimation> HandAnimator;
    // The member has the same name as its class, so the type must be written with its namespace,
    // here and in the method bodies.
    engine::Handle<location2::MechDed> MechDed;
    engine::Handle<location2::Elevator> Elevator;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Idle();
    engine::Routine HandReaction();
    engine::Routine Appearing();
    engine::Routine Lollipop();
    void OnHandComplete(engine::TrackEntry* entry);
    void Sound(const char* name);

    bool _completed = false;
    bool _idling = false;
    bool _appeared = false;
};

} // namespace location2
