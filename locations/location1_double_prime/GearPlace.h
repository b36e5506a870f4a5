#pragma once
// The mill's gear place: takes the "Gear" item, and turns the mill's axles and gears as the boards
// are solved; with both solved the mill jams and crushes.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class GearBoard;
class MillController;

class GearPlace : public InteractableObject
{
    ENGINE_CLASS(GearPlace, InteractableObject)

public:
    void Start() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;
    void CheckSolved();
    bool Placed() const { return _placed; }

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<MillController> Mill;
    engine::Handle<GearBoard> LeftBoard;
    engine::Handle<GearBoard> RightBoard;
    engine::Handle<InteractableObject> ToSetActive;

private:
    void TurnLeft();
    void TurnRight();
    bool LeftSolved() const;
    bool RightSolved() const;

    bool _placed = false;
};

} // namespace location1pp
