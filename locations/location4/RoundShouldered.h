#pragma once
// The pirate whose parrot lands on him after its four stages: he jumps, into the ship at the right
// mooring, else into the water, and the parrot flies back to its start.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location4/ShipPassenger.h"

class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location4
{

class Parrot;
class Ship;

class RoundShouldered : public InteractableObject, public ShipPassenger
{
    ENGINE_CLASS(RoundShouldered, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    void PointerCursor() override {}

    // The parrot has arrived on him: he jumps.
    void BirdArrive();

    bool IsAboard() const override { return _gone; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<location4::Parrot> Parrot;
    engine::Handle<location4::Ship> Ship;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> ShipAnimator;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<SpeechBubble> Bubble;
    engine::Handle<engine::GameObject> BubbleBig;
    engine::Handle<SpeechBubble> CubeBubble;
    engine::Handle<engine::Transform> CubeBubblePosition;

private:
    bool ShipRight() const;
    void OnComplete(engine::TrackEntry* entry);
    void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    engine::Routine Return(bool towardsShip);

    bool _dontContinueIdle = false;
    bool _gone = false;
};

} // namespace location4
