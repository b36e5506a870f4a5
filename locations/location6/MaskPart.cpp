/*
 * Drags a mask part with the pointer and decides on release where it rests. A press takes the
 * panel's shared PartDragging flag, Update follows the pointer, and a release or a disable gives
 * the flag back and calls the subclass's Drop. Drop passes its target, occupant handle and saved
 * id to DropOn, which either inserts the part or sends it home.
 */
#include "locations/location6/MaskPart.h"

#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location6/MaskWorkbenchMinigame.h"

namespace location6::MaskWorkbenchUI
{

ENGINE_DEFINE_CLASS(MaskPart, "InteractableObjects.Location6.MaskWorkbenchUI.MaskPart")
{
    builder.Field("MaskWorkbenchMinigame", &MaskPart::MaskWorkbenchMinigame).DontSave();
    builder.Protected("_rect", &MaskPart::_rect).DontSave();
    builder.Protected("_initialPosition", &MaskPart::_initialPosition).DontSave();
    builder.Protected("_dragging", &MaskPart::_dragging).DontSave();
    builder.Protected("_offset", &MaskPart::_offset).DontSave();
    builder.Field("RightRange", &MaskPart::RightRange).DontSave();
    builder.Field("Type", &MaskPart::Type).DontSave();
    builder.Field("TypeOfVisual", &MaskPart::TypeOfVisual).DontSave();
    builder.Field("Index", &MaskPart::Index).DontSave();
}

engine::Vector3 MaskPart::TouchPoint()
{
    engine::Vector3 p = Utils::GetPointerPositionDueToCamera(engine::Camera::main());
    // With z at zero on both sides of the offset sum, the part keeps its own depth while dragged.
    p.z = 0.0f;
    return p;
}

void MaskPart::Start()
{
    _rect = GetGameObject()->GetComponent<engine::RectTransform>();
    // Home must be recorded before a subclass's Start inserts the part, as Insert moves it.
    _initialPosition = GetTransform()->position();
}

void MaskPart::OnPointerDown(engine::PointerEventData&)
{
    location6::MaskWorkbenchUI::MaskWorkbenchMinigame* panel = MaskWorkbenchMinigame.Get();
    // One part moves at a time: a second press is ignored while another part holds the flag.
    if (!panel || panel->PartDragging)
        return;
    _dragging = true;
    // Keeps the grabbed spot under the pointer. A part at (5, 3) pressed at (4, 2) gets offset (1,
    // 1), so a pointer at (6, 2) puts it at (7, 3).
    _offset = GetTransform()->position() - TouchPoint();
    panel->PartDragging = true;
    GetTransform()->SetAsLastSibling();
}

void MaskPart::Update()
{
    if (_dragging)
        GetTransform()->SetPosition(TouchPoint() + _offset);
}

void MaskPart::OnPointerUp(engine::PointerEventData&)
{
    // A release can follow a press that was refused, and that must not clear another part's flag.
    if (!_dragging)
        return;
    _dragging = false;
    if (location6::MaskWorkbenchUI::MaskWorkbenchMinigame* panel = MaskWorkbenchMinigame.Get())
        panel->PartDragging = false;
    Drop();
}

void MaskPart::OnDisable()
{
    if (!_dragging)
        return;
    _dragging = false;
    if (location6::MaskWorkbenchUI::MaskWorkbenchMinigame* panel = MaskWorkbenchMinigame.Get())
        panel->PartDragging = false;
    Drop();
}

void MaskPart::Insert(engine::RectTransform* target, engine::Handle<MaskPart>& inserted, int& id, size_t childPosition)
{
    GetTransform()->SetPosition(target->GetTransform()->position());
    // The occupant handle and the id change together: the handle serves the running panel, the id
    // finds the part again at the next Start.
    inserted = this;
    id = Index;
    GetTransform()->SetSiblingIndex(childPosition);
}

void MaskPart::DropOn(engine::RectTransform* target, engine::Handle<MaskPart>& inserted, int& id, size_t childPosition)
{
    const engine::Vector3 at = GetTransform()->position();
    // An occupied target refuses even its own occupant, so an inserted part goes home on its next
    // release.
    if (target && !inserted.Get())
    {
        const engine::Vector3 t = target->GetTransform()->position();
        // Depth is ignored and the limit itself is outside: with a range of 5, a drop 3 across and
        // 4 up goes home.
        if (engine::Vector2::Distance({at.x, at.y}, {t.x, t.y}) < RightRange)
        {
            Insert(target, inserted, id, childPosition);
            return;
        }
    }
    GetTransform()->SetPosition(_initialPosition);
    // Only the occupant may empty the target; another part that missed leaves it alone.
    if (inserted.Get() == this)
    {
        inserted = nullptr;
        id = -1;
        GetTransform()->SetSiblingIndex(4);
    }
}

} // namespace location6::MaskWorkbenchUI
