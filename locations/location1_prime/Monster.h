/*
 * Declares a clickable drop target whose changing state is two flags, a pending hide routine and
 * three callback tokens. _hidden gates the clicks that bring it out, while _closed, once set by a
 * drop, rules them out.
 */
#pragma once
// The flower monster: it peeks out when clicked and hides again; the pot dropped from the hop
// place with index 3 covers it for good and frees the creature.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class AnMovementMainObject;
class AnMovementPlace;
class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class PotAnimal;
class SaveHelper1_5;

class Monster : public InteractableObject
{
    ENGINE_CLASS(Monster, InteractableObject)

public:
    void Start() override;
    void Update() override;
    // Left empty so that the base class's hover handling does not run.
    void OnMouseOn() override {}
    void OnMouseClick() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void Activate();
    void Disable();
    void Appear();
    void OnComplete(engine::TrackEntry* entry);
    bool Closed() const { return _closed; }

    // The leading :: names the global class, since the field takes over the bare name inside this
    // class.
    engine::Handle<::AnMovementMainObject> AnMovementMainObject;
    engine::Handle<engine::GameObject> PotVisual;
    engine::Handle<engine::Collider2D> ColliderforDisable;
    engine::Handle<engine::SkeletonAnimation> Animator;
    int SecondsCount = 3;
    engine::Handle<::Location1_::PotAnimal> PotAnimal;
    engine::Handle<SaveHelper1_5> SaveHelper;
    engine::Handle<::AnMovementPlace> AnMovementPlace;
    engine::Handle<::AnMovementPlace> AnMovementPlaceForDisable;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void SetCollider(bool on);
    engine::Routine HideMonster(int seconds);
    engine::Routine hideObjectDelay();

    bool _closed = false;
    bool _hidden = true;
    engine::RoutineHandle _hideRoutine;
    // Each token is what a subscription in Start returned, kept to remove that callback when the
    // pot is dropped.
    uint64_t _completeToken = 0;
    uint64_t _activateToken = 0;
    uint64_t _disableToken = 0;
};

} // namespace Location1_
