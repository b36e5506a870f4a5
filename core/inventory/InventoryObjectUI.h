#pragma once
// The slot of one inventory item in the panel: dragged out of the panel and released over a scene
// object, which decides in OnDropObject what the item does there. Every drag ends back in the grid.

#include <memory>

#include "core/inventory/InventoryObject.h"
#include "engine/interface/EventHandlers.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Image;
class Material;
class Sprite;
} // namespace engine

class InventoryObjectUI : public engine::Behaviour,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler
{
    ENGINE_CLASS(InventoryObjectUI, engine::Behaviour)

public:
    InventoryObjectRef ConnectedTo;
    // The slot picture's material template, with a "_LightnessMod" float (1 normal, above 1 lighter).
    std::shared_ptr<engine::Material> BaseMaterial;

    void Start() override;
    void OnDestroy() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // The slot's own material (a copy of BaseMaterial) and picture.
    const std::shared_ptr<engine::Material>& SlotMaterial() const { return _thisMaterial; }
    const std::shared_ptr<engine::Sprite>& SlotSprite() const { return _sprite; }

private:
    void SetLightness(float value);
    engine::Vector2 WorldPoint(const engine::PointerEventData& e) const;
    engine::Routine ClearDraggingAtFrameEnd();

    engine::Handle<engine::Transform> _transform;
    engine::Handle<engine::Transform> _parent;
    engine::Handle<engine::Image> _image;
    std::shared_ptr<engine::Material> _thisMaterial;
    std::shared_ptr<engine::Sprite> _sprite;
};
