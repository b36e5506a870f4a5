#pragma once
// The seeds in the open flower, taken once the frog has eaten every leaf.

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace Location1_
{

class Flower;

class Seeds : public InventoryOnFloorObject
{
    ENGINE_CLASS(Seeds, InventoryOnFloorObject)

public:
    void OnUse() override;

    engine::Handle<::Location1_::Flower> Flower;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine GlowOff(float t);
};

} // namespace Location1_
