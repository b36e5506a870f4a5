/*
 * Turns pointer, selection and enable events into flags, and the flags into a tint or an override
 * sprite on a target graphic. The handlers record what happened and then call UpdateLook, which
 * asks currentSelectionState for the one state that wins and applies it through the current
 * transition. ClearLook is the reverse step: it undoes only what the current transition sets on
 * the current target, so it has to run before either is replaced.
 */
#include "engine/widgets/Selectable.h"

#include "engine/asset/AssetType.h"
#include "engine/interface/EventSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"

namespace engine
{

// The strings here and in the two blocks below are the keys that scene data uses, so renaming one
// cuts off data saved under the old key.
ENGINE_DEFINE_CLASS(ColorBlock, "Engine.ColorBlock")
{
    builder.Field("normalColor", &ColorBlock::normalColor);
    builder.Field("highlightedColor", &ColorBlock::highlightedColor);
    builder.Field("pressedColor", &ColorBlock::pressedColor);
    builder.Field("selectedColor", &ColorBlock::selectedColor);
    builder.Field("disabledColor", &ColorBlock::disabledColor);
    builder.Field("colorMultiplier", &ColorBlock::colorMultiplier);
    builder.Field("fadeDuration", &ColorBlock::fadeDuration);
}

ENGINE_DEFINE_CLASS(SpriteState, "Engine.SpriteState")
{
    builder.Field("highlightedSprite", &SpriteState::highlightedSprite);
    builder.Field("pressedSprite", &SpriteState::pressedSprite);
    builder.Field("selectedSprite", &SpriteState::selectedSprite);
    builder.Field("disabledSprite", &SpriteState::disabledSprite);
}

ENGINE_DEFINE_CLASS(Selectable, "Engine.Selectable")
{
    builder.Field("interactable", &Selectable::_interactable);
    builder.Field("transition", &Selectable::_transition);
    builder.Field("colors", &Selectable::_colors);
    builder.Field("spriteState", &Selectable::_spriteState);
    builder.Field("targetGraphic", &Selectable::_targetGraphic);
}

// Looks the graphic up on first need and keeps it, which is why the handle is mutable. Once
// SetTargetGraphic has run the lookup stops, so passing null there leaves the control with no
// target.
Graphic* Selectable::Target() const
{
    // Code may add the graphic after the control: the one on the object serves until one is set.
    if (!_targetGraphic && !_targetGraphicSet)
        _targetGraphic = GetComponent<Graphic>();
    return _targetGraphic.Get();
}

void Selectable::SetInteractable(bool on)
{
    _interactable = on;
    // A press held at this moment is forgotten, so switching the control back on does not show it
    // as Pressed.
    if (!on)
        _pointerDown = false;
    UpdateLook();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::GroupsAllowInteraction(GetGameObject()); }

void Selectable::SetTransition(SelectableTransition t)
{
    // Must come before the assignment: going from ColorTint to SpriteSwap, UpdateLook would no
    // longer touch the tint and the old colour would stay.
    ClearLook();
    _transition = t;
    UpdateLook();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    _colors = colors;
    UpdateLook();
}

void Selectable::SetSpriteState(const SpriteState& state)
{
    _spriteState = state;
    UpdateLook();
}

Graphic* Selectable::targetGraphic() const { return Target(); }

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    // The outgoing graphic gets its white tint or own sprite back while the handle still points to
    // it.
    ClearLook();
    _targetGraphic = graphic;
    _targetGraphicSet = true;
    UpdateLook();
}

// The tests run in order of priority and the first match wins. A selected control under the
// pointer is Selected, not Highlighted; a press dragged off it falls from Pressed to Selected, and
// becomes Pressed again if the pointer returns before the release.
SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (_pointerDown && _pointerInside)
        return SelectionState::Pressed;
    if (_hasSelection)
        return SelectionState::Selected;
    if (_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select()
{
    // Skipped while the event system is already changing its selection, so a selection handler
    // cannot start a nested change. _hasSelection is not set here but in OnSelect.
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
        es->SetSelectedGameObject(GetGameObject());
}

void Selectable::ClearLook()
{
    Graphic* g = Target();
    if (!g)
        return;
    if (_transition == SelectableTransition::ColorTint)
        g->SetTintColor(Color::White());
    else if (_transition == SelectableTransition::SpriteSwap)
        if (auto* image = dynamic_cast<Image*>(g))
            image->SetOverrideSprite(nullptr);
}

void Selectable::UpdateLook()
{
    Graphic* g = Target();
    if (!g || !IsActiveAndEnabled())
        return;
    SelectionState state = currentSelectionState();
    if (_transition == SelectableTransition::ColorTint)
    {
        Color c = _colors.normalColor;
        switch (state)
        {
        case SelectionState::Highlighted: c = _colors.highlightedColor; break;
        case SelectionState::Pressed: c = _colors.pressedColor; break;
        case SelectionState::Selected: c = _colors.selectedColor; break;
        case SelectionState::Disabled: c = _colors.disabledColor; break;
        case SelectionState::Normal: break;
        }
        g->SetTintColor(c * _colors.colorMultiplier);
    }
    else if (_transition == SelectableTransition::SpriteSwap)
    {
        if (auto* image = dynamic_cast<Image*>(g))
        {
            // Stays null for Normal and for a state without a sprite, which removes the override.
            std::shared_ptr<Sprite> s;
            switch (state)
            {
            case SelectionState::Highlighted: s = _spriteState.highlightedSprite; break;
            case SelectionState::Pressed: s = _spriteState.pressedSprite; break;
            case SelectionState::Selected: s = _spriteState.selectedSprite; break;
            case SelectionState::Disabled: s = _spriteState.disabledSprite; break;
            case SelectionState::Normal: break;
            }
            image->SetOverrideSprite(std::move(s));
        }
    }
}

void Selectable::OnEnable() { UpdateLook(); }

void Selectable::OnDisable()
{
    // Cleared so that the next enable does not start from an old hover, press or selection.
    // ClearLook follows because UpdateLook returns early on a disabled component.
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
    ClearLook();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    _pointerInside = true;
    UpdateLook();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    // _pointerDown is kept, so coming back with the button still held shows Pressed again.
    _pointerInside = false;
    UpdateLook();
}

void Selectable::OnPointerDown(PointerEventData& e)
{
    if (e.button != 0)
        return;
    if (IsInteractable())
        Select();
    _pointerDown = true;
    UpdateLook();
}

void Selectable::OnPointerUp(PointerEventData& e)
{
    if (e.button != 0)
        return;
    _pointerDown = false;
    UpdateLook();
}

void Selectable::OnSelect(BaseEventData&)
{
    _hasSelection = true;
    UpdateLook();
}

void Selectable::OnDeselect(BaseEventData&)
{
    _hasSelection = false;
    UpdateLook();
}

} // namespace engine
