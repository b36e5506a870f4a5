#pragma once
// The power glove by the owl: it can be taken only while the owl watches the running mouse.

#include <string>

#include "core/inventory/InventoryOnFloorObject.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

class Fireplace;
class Mice;

class PowerGlove : public InventoryOnFloorObject
{
    ENGINE_CLASS(PowerGlove, InventoryOnFloorObject)

public:
    void OnUse() override;

    std::string FearAnimationKey;
    bool MiceDistraction = false;
    engine::Handle<engine::SkeletonAnimation> AnimatorOwl;
    engine::Handle<location2::Fireplace> Fireplace;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<location2::Mice> Mice;
};

} // namespace location2
