#pragma once
// A mirror shard lying in the house, glinting now and then until it is picked up.

#include "core/inventory/InventoryOnFloorObject.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class GlassPart : public InventoryOnFloorObject
{
    ENGINE_CLASS(GlassPart, InventoryOnFloorObject)

public:
    void OnUse() override;
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void OnComplete(engine::TrackEntry* entry);
};

} // namespace location2
