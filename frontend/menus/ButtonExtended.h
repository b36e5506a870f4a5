#pragma once
// The in-game button: the engine's button that grows while the pointer is over it, sounds "hover"
// and "click", shows "hover", "press" and "idle" on an optional skeleton look and hides an object
// when clicked. While the cursor is hidden it ignores the pointer entirely. With
// BlockedOnInputBlock it still sounds while the game's input is blocked, but neither grows nor acts;
// the object that holds the input exception (InputController::Exception) is never blocked.

#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "engine/widgets/Button.h"

class SoundHelperObject;
namespace engine
{
class SkeletonGraphic;
class Transform;
} // namespace engine

class ButtonExtended : public engine::Button
{
    ENGINE_CLASS(ButtonExtended, engine::Button)

public:
    float SizeHoverMod = 1.1f;
    bool BlockedOnInputBlock = false;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::SkeletonGraphic> SkeletonGraphic;
    engine::Handle<engine::GameObject> ToDisableOnClick;

    // The button's interactable switch, for minigames that turn their buttons on and off.
    bool Inter() const { return interactable(); }
    void SetInter(bool value) { SetInteractable(value); }
    bool PointerOn() const { return _on; }

    void Start() override;
    void OnDisable() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    bool InputBlockedForThis() const;
    void PlaySound(const char* name) const;
    void PlayLook(const char* animation) const;

    engine::Handle<engine::Transform> _transform;
    engine::Vector3 _initialSize;
    bool _on = false;
};
