#pragma once
// The pirate who is scared overboard: after the girl has talked with him once, the next use scares
// him. He lands in the ship at the left mooring, else falls into the water and climbs back.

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

class Ship;

class Sharkman : public InteractableObject, public ShipPassenger
{
    ENGINE_CLASS(Sharkman, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnUse() override;
    void PointerCursor() override {}

    bool IsAboard() const override { return _gone; }
    bool SecondClick() const { return _secondClick; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<location4::Ship> Ship;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> Animator2;
    engine::Handle<SpeechBubble> Bubble;
    engine::Handle<engine::GameObject> BubbleBig;
    engine::Handle<SpeechBubble> CubeBubble;
    engine::Handle<engine::Transform> CubeBubblePosition;

private:
    bool ShipRight() const;
    void SetOwnCollider(bool on);
    void OnComplete(engine::TrackEntry* entry);
    void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    void Scare();
    engine::Routine Return(bool towardsShip);

    float _randomDelay = 0.0f;
    bool _gone = false;
    bool _secondClick = false;
};

} // namespace location4
