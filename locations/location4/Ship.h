#pragma once
// The pirate ship at one of two moorings: a tap sends it to the other one. Pirates that go
// overboard on its side land in it; the fourth landing reveals the medallion, whose outro sends
// the ship away.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class Commander;
class Medalion;

class Ship : public InteractableObject
{
    ENGINE_CLASS(Ship, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;

    // The ship catches a pirate at its current mooring.
    void DropPirate();
    // One more pirate has settled aboard; the fourth reveals the medallion.
    void OnDroppedInShip();
    // Sails away for good.
    void GoAway();

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<location4::Medalion> Medalion;
    engine::Handle<location4::Commander> Commander;
    bool CurrentlyRight = false;
    bool Moving = false;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion3;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion2;
    // The four pirates (each a ShipPassenger), to recount the landings after a load.
    engine::Array<engine::Handle<InteractableObject>> Pirates;

    int Dropped() const { return _dropped; }
    bool Away() const { return _away; }

private:
    void Hide();
    void PlaceAt(bool right);
    void RevealMedalion(bool atEndPose);
    void OnComplete(engine::TrackEntry* entry);
    void OnMedalionComplete(engine::TrackEntry* entry);

    int _dropped = 0;
    bool _away = false;
    uint64_t _medalionListener = 0;
};

} // namespace location4
