#pragma once
// An oil jar the cube head carries. Its amount and place live in SaveHelper66; its animations are
// named after the amount ("idle_3", "+2", "+2_3", "-3_2", "-4_boiling", ...).

#include <string>

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class SaveHelper66;

class Jar : public InventoryOnFloorObject
{
    ENGINE_CLASS(Jar, InventoryOnFloorObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    void OnInHands() override;
    void PutOnFloor(HandObjectPlaceLightup* place) override;

    void Add(int amount);
    void Remove(int amount);
    void FullOfOil();
    void RemoveFull();
    void PrepareForHandEvent();
    // The base put-down only, without recording the place.
    void fastPut(HandObjectPlaceLightup* place) { InventoryOnFloorObject::PutOnFloor(place); }
    void Put() {}

    bool IsSmall() const;
    void PlayIdle(bool hand);

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    int OilAmount = 0;
    int MaxAmount = 0;
    engine::Handle<SaveHelper66> SaveHelper;

private:
    void SetAmount(int amount);
    void AttachToHand();
    engine::Routine FillSteps(int from);
    engine::Routine PourSteps(int from);
};

// While the current body plays its track-0 animation, moves `target` by dz along z and back:
// two frames in, then for the animation's length.
engine::Routine NudgeDuringBodyAnimation(engine::Handle<engine::Transform> target, float dz);

} // namespace location1pp
