#pragma once
// The pirate overcome by hypnosis: the "Pendant" opens the hypnosis panel until it has been won,
// then hypnotises him at once. He lands in the ship at the left mooring, else falls into the water
// and climbs back.

#include "core/inventory/InventoryObject.h"
#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location4/ShipPassenger.h"

class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location4
{

class Ship;

class Cockroach : public InteractableObject, public ShipPassenger
{
    ENGINE_CLASS(Cockroach, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;
    void PointerCursor() override {}

    // The hypnosis panel was won (after its closing animation).
    void OnMinigameSovled();
    // The panel closed without a win.
    void CloseModal();

    bool IsAboard() const override { return _gone; }
    bool Solved() const { return _solved; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<location4::Ship> Ship;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> ShipAnimator;
    engine::Handle<engine::GameObject> Minigame;
    engine::Handle<SpeechBubble> Bubble;
    engine::Handle<engine::GameObject> BubbleBig;
    engine::Handle<SpeechBubble> CubeBubble;
    engine::Handle<engine::Transform> CubeBubblePosition;

private:
    bool ShipRight() const;
    void Hypnosis();
    void OnComplete(engine::TrackEntry* entry);
    void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    engine::Routine Return(bool towardsShip);
    void BackOnShore();

    InventoryObjectRef _obj;
    bool _gone = false;
    bool _solved = false;
};

} // namespace location4
