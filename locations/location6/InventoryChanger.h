#pragma once
// Draws the mask's parts over the mask icons of the inventory (and the dirt over the dirty mask's),
// for the items there at start-up and for every item that arrives later.

#include <memory>

#include "core/inventory/InventoryObject.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SaveHelper63;
namespace engine
{
class Sprite;
}

namespace location6
{

class InventoryChanger : public engine::Behaviour
{
    ENGINE_CLASS(InventoryChanger, engine::Behaviour)

public:
    void Start() override;
    void OnDestroy() override;
    // The overlays one item's slot gets.
    void CheckItem(const InventoryObjectRef& item);

    // 0..2 the face parts, 3..5 the eyes parts, the last the dirt.
    engine::Array<std::shared_ptr<engine::Sprite>> Sprites;
    engine::Handle<::SaveHelper63> SaveHelper;
    engine::Array<engine::Vector2> FacePositions;
    engine::Array<engine::Vector2> EyesPositions;
    engine::Vector2 DirtPosition;

private:
    engine::Routine WaitForInventory();
    // A new overlay under `slot` showing sprites[index] at positions[at]; nothing (one line) for
    // an index out of range.
    void Overlay(engine::GameObject* slot, int index, const engine::Vector2* at);

    engine::Handle<engine::GameObject> _part;
    uint64_t _subscription = 0;
};

} // namespace location6
