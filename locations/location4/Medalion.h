#pragma once
// The medallion the ship gives up after the fourth pirate: taking it plays the outro that sends
// the ship away.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
class InventoryObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location4
{

class Commander;
class Ship;

class Medalion : public InteractableObject
{
    ENGINE_CLASS(Medalion, InteractableObject)

public:
    void Start() override;
    void OnUse() override;

    // The ship has released it.
    void SetState() { _appear = true; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<location4::Commander> Commander;
    engine::Handle<location4::Ship> Ship;
    std::shared_ptr<InventoryObject> ToAdd;

    bool Taken() const { return _taken; }
    bool Appeared() const { return _appear; }

private:
    void OnBodyEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);

    bool _taken = false;
    bool _appear = false;
    engine::Handle<engine::SkeletonAnimation> _body;
    uint64_t _eventListener = 0;
};

} // namespace location4
