#pragma once
// The trap the buckets are emptied into: exactly 4 units work it, give its item and use both
// buckets up; less or more only changes its picture.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Sprite;
class SpriteRenderer;
}

namespace location1pp
{

class Bucket;

class Trap : public InteractableObject
{
    ENGINE_CLASS(Trap, InteractableObject)

public:
    void Awake() override;
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    InventoryObjectRef ToAdd;
    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    std::shared_ptr<engine::Sprite> LowWater;
    std::shared_ptr<engine::Sprite> NeededWater;
    std::shared_ptr<engine::Sprite> TooMuchWater;
    engine::Handle<Bucket> BucketLarge;
    engine::Handle<Bucket> BucketSmall;
    engine::Handle<engine::GameObject> ToDisable;

private:
    void ShowLevel(const std::shared_ptr<engine::Sprite>& level);

    // The scene's picture of the item, which a restored record lacks.
    std::shared_ptr<engine::Sprite> _sceneSprite;
};

} // namespace location1pp
