#pragma once
// The common base of the puzzle's three animals, big objects only the cube head carries. While not
// carried, a predator watches its prey; after every put-down an animal reports whether it sits in
// its correct basket. Their positions survive saves through SaveHelper52.

#include <string>

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/event/Event.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class HandObjectPlaceLightup;
class SoundHelperObject;
class VerticeMovementMap;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace InteractableObjects::Location5
{

class ElevatorWithPal;
class Levers;
class SaveHelper52;

class HandObjects : public InventoryOnFloorObject
{
    ENGINE_CLASS(HandObjects, InventoryOnFloorObject)

public:
    void OnUse() override;
    void Update() override;
    void GrabOutStarted() override {}
    void PutOnFloor(HandObjectPlaceLightup* place) override;
    virtual void FullReset();

    void checkoutPositions();
    void checkoutAnimations();
    bool eatObjectIsClose() const;
    bool playerIsClose() const;
    bool OnTop() const { return _onTop; }
    // The Index of the basket it stands in, -1 elsewhere.
    int BasketIndex() const;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<VerticeMovementMap> TopMap;
    engine::Handle<VerticeMovementMap> IgnoreMap;
    std::string TopGrab;
    std::string TopPut;
    std::string DownGrab;
    std::string DownPut;
    engine::Handle<HandObjects> ObjectToEat;
    engine::Handle<HandObjectPlaceLightup> CorrectBasket;
    engine::Handle<HandObjectPlaceLightup> InitialPlace;
    engine::Handle<ElevatorWithPal> Elevator;
    engine::Handle<Location5::Levers> Levers;
    engine::Handle<Location5::SaveHelper52> SaveHelper;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Event<> OnPlaceChange;
    engine::Event<bool> StartEating;
    bool CorrectPlace = false;
    bool InHands = false;

protected:
    // Hooks the body handler that moves the player a layer in front while taking from below.
    void HookLayerHandler(float depth);
    // Put-down steps 2 to 6 at `place` (the put-down event only when `announce`).
    void SetDown(HandObjectPlaceLightup* place, bool announce = true);
    // The shared put-down after the animal's own state was recorded: steps 2 to 8.
    void PutDownAt(HandObjectPlaceLightup* place);
    // The restore's put-down into a basket: no sound, no routine, no OnPlaceChange.
    void fastPut(HandObjectPlaceLightup* place);
    // Carried placement shared by the goat and the wolf.
    void TakeIntoHands();
    // The restore of a carried animal: as carried, without its bone follower, turned as it hangs.
    void HangRestored();
    // The predators' restore from their saved state: in a basket with `basketIdle`, carried, or at
    // the start place.
    void LoadPredator(int SaveHelper52::*state, const char* field, const char* basketIdle);
    // Looks up the basket of a saved state, answering a bad one with the start place.
    HandObjectPlaceLightup* RestoredBasket(int& state, const char* field);
    engine::Routine softPositionSet();
    void StopSoftPosition();
    void EnableCollider(bool on);
    void SoundOf(const std::string& name);

    engine::Handle<VerticeMovementMap> _lastMap;
    bool _onTop = true;
};

} // namespace InteractableObjects::Location5
