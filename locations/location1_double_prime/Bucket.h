#pragma once
// A bucket of water the cube head carries. Tapped while the cube carries another bucket, it takes
// as much of that bucket's water as it has room for.

#include <memory>

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Sprite;
class SpriteRenderer;
}

namespace location1pp
{

class Bucket : public InventoryOnFloorObject
{
    ENGINE_CLASS(Bucket, InventoryOnFloorObject)

public:
    void OnMouseClick() override;
    void OnUse() override;
    void OnInHands() override;

    int GetWaterAmount() const { return _waterAmount; }
    // Adds (or with a negative amount removes) water, kept within 0 to MaxWaterAmount.
    void AddWater(int amount);
    void SetWaterImages();
    // Empties the bucket and returns what it held.
    int FlushWater();
    void DestroyBucket();

    engine::Handle<engine::SpriteRenderer> WaterRenderer;
    engine::Array<std::shared_ptr<engine::Sprite>> LevelSprites;
    int MaxWaterAmount = 0;
    int _waterAmount = 0;
};

} // namespace location1pp
