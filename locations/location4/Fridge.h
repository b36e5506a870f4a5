#pragma once
// A fridge: opened on the first use, emptied one product at a time, it hands out its item on the
// fourth use. A rope fridge also takes the cube head's "Rope" and frees one part of the monster.

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace location4
{

class Monster;

class Fridge : public InteractableObject
{
    ENGINE_CLASS(Fridge, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    std::shared_ptr<engine::Sprite> OpenedSprite;
    engine::Array<engine::Handle<engine::GameObject>> Products;
    InventoryObjectRef ObjectToAdd;
    engine::Handle<location4::Monster> Monster;

    int Clicks() const { return _clicks; }

private:
    int _clicks = 0;
};

} // namespace location4
