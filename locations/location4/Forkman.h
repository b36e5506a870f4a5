#pragma once
// The pirate overcome in a fork fight: the "Spoon" makes him turn and fight. He lands in the ship at
// the right mooring, else falls into the water and climbs back. The cube head then throws the spoon
// through a portal or keeps it.

#include <cstdint>

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/EnumInfo.h"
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

class Portal;
class Ship;

class Forkman : public InteractableObject, public ShipPassenger
{
    ENGINE_CLASS(Forkman, InteractableObject)

public:
    enum class EStep : int32_t
    {
        TurnToAngry = 0,
        TurnToidle = 1,
        TurnToFight = 2,
    };

    void Start() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;
    void PointerCursor() override {}

    bool IsAboard() const override { return _gone; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<location4::Portal> Portal;
    engine::Handle<location4::Ship> Ship;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> ShipAnimator;
    engine::Handle<SpeechBubble> Bubble;
    engine::Handle<engine::GameObject> BubbleBig;
    engine::Handle<SpeechBubble> CubeBubble;
    engine::Handle<engine::Transform> CubeBubblePosition;

private:
    bool ShipRight() const;
    void Fight();
    void OnComplete(engine::TrackEntry* entry);
    void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    void ListenToCube();
    engine::Routine Return(bool towardsShip);

    EStep _step = EStep::TurnToAngry;
    bool _gone = false;
    // The spoon used up by a drop at the right mooring, given back if he ends in the water after all.
    InventoryObjectRef _spoon;
};

ENGINE_ENUM(Forkman::EStep, "InteractableObjects.Location4.Forkman+EStep", TurnToAngry = 0, TurnToidle = 1,
            TurnToFight = 2)

} // namespace location4
