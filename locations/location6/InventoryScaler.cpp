/*
 * Copies the parent rectangle's size to its own object every frame, so the overlay follows any
 * resize of the slot.
 */
#include "locations/location6/InventoryScaler.h"

#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"

namespace location6
{

ENGINE_DEFINE_CLASS(InventoryScaler, "InteractableObjects.Location6.InventoryScaler") {}

void InventoryScaler::Start()
{
    _transform = GetGameObject()->GetComponent<engine::RectTransform>();
    // The parent is looked up once, so the object must already be under its slot when Start runs;
    // without a parent Update does nothing.
    if (engine::Transform* parent = GetTransform()->parent())
        _parentTransform = parent->GetGameObject()->GetComponent<engine::RectTransform>();
}

void InventoryScaler::Update()
{
    engine::RectTransform* own = _transform.Get();
    engine::RectTransform* parent = _parentTransform.Get();
    if (!own || !parent)
        return;
    const engine::Vector2 size = parent->size();
    // Axis 0 is the width, axis 1 the height.
    own->SetSizeWithCurrentAnchors(0, size.x);
    own->SetSizeWithCurrentAnchors(1, size.y);
}

} // namespace location6
