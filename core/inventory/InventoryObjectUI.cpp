/*
 * Lets the player drag an item's panel slot onto a scene object. Start fixes the picture, a
 * private material and the home parent. A drag then moves the slot to the canvas, follows the
 * pointer while testing what lies beneath, and at the end offers the item to the target and
 * returns home. The Dragging flag on the shared input controller is set when the drag begins and
 * has to be cleared however it ends.
 */
#include "core/inventory/InventoryObjectUI.h"

#include "core/input/InputController.h"
#include "core/input/PointerHits.h"
#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryUIManager.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Image.h"

ENGINE_DEFINE_CLASS(InventoryObjectUI, "InventoryObjectUI")
{
    builder.Field("ConnectedTo", &InventoryObjectUI::ConnectedTo);
    builder.Field("BaseMaterial", &InventoryObjectUI::BaseMaterial);
}

namespace
{
// The interactable under a world point on "Clickable"; a collider without one counts as no hit.
InteractableObject* ClickableAt(engine::Vector2 point)
{
    engine::GameObject* hit = PointerHits::HitAt(point, PointerHits::LayerMask("Clickable"));
    return hit ? hit->GetComponent<InteractableObject>() : nullptr;
}
} // namespace

void InventoryObjectUI::Start()
{
    _transform = GetTransform();
    // OnEndDrag puts the slot back under this parent, so it has to be read while the slot still
    // sits in the grid.
    _parent = GetTransform()->parent();
    if (ConnectedTo)
    {
        _sprite = ConnectedTo->Sprite;
        if (!_sprite)
            if (InventoryUIManager* panel = InventoryUIManager::Instance())
                _sprite = panel->SpriteForKey(ConnectedTo->Key);
    }
    // A copy per slot, so brightening this one leaves the pictures of the others alone.
    if (BaseMaterial)
        _thisMaterial = engine::Material::Instantiate(*BaseMaterial);
    _image = GetComponent<engine::Image>();
    if (engine::Image* image = _image.Get())
    {
        image->SetSprite(_sprite);
        if (_thisMaterial)
            image->SetMaterial(_thisMaterial);
    }
}

void InventoryObjectUI::SetLightness(float value)
{
    if (_thisMaterial)
        _thisMaterial->SetFloat("_LightnessMod", value);
}

engine::Vector2 InventoryObjectUI::WorldPoint(const engine::PointerEventData& e) const
{
    engine::Camera* cam = engine::Camera::main();
    if (!cam)
        return e.position;
    engine::Vector3 w = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0.0f});
    return {w.x, w.y};
}

void InventoryObjectUI::OnBeginDrag(engine::PointerEventData&)
{
    if (engine::GameObject* canvas = engine::GameObject::Find("PlayCanvas"))
        GetTransform()->SetParent(canvas->GetTransform());
    else
        engine::Log::Warning("InventoryObjectUI: no \"PlayCanvas\" object; the slot is dragged inside the panel");
    if (InventoryUIManager* panel = InventoryUIManager::Instance())
        panel->RegUse();
    if (InputController* input = InputController::Instance())
        input->Dragging = true;
}

void InventoryObjectUI::OnDrag(engine::PointerEventData& e)
{
    engine::Vector2 p = WorldPoint(e);
    engine::Vector3 at = GetTransform()->position();
    // Only x and y follow the pointer; the slot keeps its own depth.
    GetTransform()->SetPosition({p.x, p.y, at.z});
    // While the interface holds the pointer the lightness keeps its last value; OnEndDrag resets
    // it to 1.
    if (!PointerHits::InterfaceHoldsPointer())
        SetLightness(ClickableAt(p) ? 1.3f : 1.0f);
    if (InventoryUIManager* panel = InventoryUIManager::Instance())
        panel->RegUse();
}

void InventoryObjectUI::OnEndDrag(engine::PointerEventData& e)
{
    if (!PointerHits::InterfaceHoldsPointer())
    {
        InteractableObject* target = ClickableAt(WorldPoint(e));
        InputController* input = InputController::Instance();
        // A drop counts when neither block flag is set, or when Exception overrides them. Without
        // a controller nothing blocks it.
        bool free = !input || (!input->Blocked && !input->GlobalBlocked) || input->Exception;
        if (free && target)
            target->OnDropObject(ConnectedTo);
    }
    // Done whatever became of the drop, so a refused or missed one also lands back in the grid.
    GetTransform()->SetParent(_parent.Get());
    SetLightness(1.0f);
    InputController* input = InputController::Instance();
    if (!input)
        return;
    // Cleared one frame end later, so the controller does not take the release as a tap too. A
    // slot whose item the drop used up at once is already on its way out and clears it now.
    if (GetGameObject()->ActiveInHierarchy() && !IsDestroyPending())
        StartRoutine(ClearDraggingAtFrameEnd());
    else
        input->Dragging = false;
}

engine::Routine InventoryObjectUI::ClearDraggingAtFrameEnd()
{
    co_await engine::WaitForEndOfFrame();
    if (InputController* input = InputController::Instance())
        input->Dragging = false;
}

void InventoryObjectUI::OnDestroy()
{
    // Covers a slot destroyed in the middle of a drag, before OnEndDrag could clear the flag.
    if (InputController* input = InputController::Instance())
        input->Dragging = false;
}
