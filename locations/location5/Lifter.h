#pragma once
// The lift operator: he needs the handle; once he has it the lift's buttons work, and he works the
// crank during every ride.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SpeechBubble;
class SpeechBubbleBig;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location5
{

class ElevatorWithPal;

class Lifter : public InteractableObject
{
    ENGINE_CLASS(Lifter, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;
    void PointerCursor() override {}
    void StartMove(bool up);
    void StopMove();
    void OnComplete(engine::TrackEntry* entry);
    bool HasHandle() const { return _hasHandle; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<ElevatorWithPal> Elevator;
    engine::Handle<SpeechBubbleBig> Bubble;
    engine::Handle<SpeechBubble> CubeBubble;

private:
    bool _hasHandle = false;
};

} // namespace InteractableObjects::Location5
