#pragma once
// Base of the interface controls (buttons, toggles, sliders, dropdowns): the interactable switch
// and the look of the control's state on its target graphic.
//
// The state is Disabled while the control is not interactable (its own switch, or a canvas group
// above it); otherwise Pressed while a press that began on it is held over it, Selected while the
// event system has it selected, Highlighted while the pointer is over it, Normal otherwise. With
// the ColorTint transition the target graphic's tint becomes that state's colour of `colors`
// (times `colorMultiplier`), at once; with SpriteSwap an Image target shows the state's sprite of
// `spriteState` (none: its own sprite). The look is brought up to date on every pointer and
// selection event and on SetInteractable; a disabled control has no tint.
//
// The pointer handlers are virtual: a control that extends one calls the base handler where the
// stock behaviour belongs.
//
// Scene data fields: "interactable", "transition", "colors" ({"normalColor": .., "highlightedColor":
// .., "pressedColor": .., "selectedColor": .., "disabledColor": .., "colorMultiplier": ..,
// "fadeDuration": ..}), "spriteState" ({"highlightedSprite": .., "pressedSprite": .., "selectedSprite":
// .., "disabledSprite": ..}), "targetGraphic" (a reference; the graphic on the same object when empty).

#include <memory>

#include "engine/interface/EventHandlers.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/render/Sprite.h"

namespace engine
{

class Graphic;

enum class SelectableTransition : int32_t
{
    None,
    ColorTint,
    SpriteSwap,
    Animation,
};
ENGINE_ENUM(SelectableTransition, "Engine.SelectableTransition", None, ColorTint, SpriteSwap, Animation)

enum class SelectionState : int32_t
{
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled,
};
ENGINE_ENUM(SelectionState, "Engine.SelectionState", Normal, Highlighted, Pressed, Selected, Disabled)

struct ColorBlock
{
    ENGINE_STRUCT(ColorBlock)

public:
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct SpriteState
{
    ENGINE_STRUCT(SpriteState)

public:
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler
{
    ENGINE_CLASS(Selectable, Component)

public:
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Interactable by its own switch and by every canvas group above it.
    bool IsInteractable() const;

    SelectableTransition transition() const { return _transition; }
    void SetTransition(SelectableTransition t);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& spriteState() const { return _spriteState; }
    void SetSpriteState(const SpriteState& state);
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }
    // Selects this control in the current event system.
    void Select();

    void OnEnable() override;
    void OnDisable() override;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    // Brings the target graphic's look up to date with the current state.
    void UpdateLook();

private:
    void ClearLook();
    Graphic* Target() const;

    bool _interactable = true;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    ColorBlock _colors;
    SpriteState _spriteState;
    mutable Handle<Graphic> _targetGraphic;
    bool _targetGraphicSet = false;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

} // namespace engine
