/*
 * Extends the engine's button with growth, sounds, skeleton animations and an input block. Start
 * records the resting scale, which the pointer handlers and OnDisable use as their base. Entering
 * and clicking check the cursor, then play their sound, then check the block, and only after that
 * reach the base button.
 */
#include "frontend/menus/ButtonExtended.h"

#include "core/audio/SoundHelperObject.h"
#include "core/input/InputController.h"
#include "engine/input/Input.h"
#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonGraphic.h"

ENGINE_DEFINE_CLASS(ButtonExtended, "ButtonExtended")
{
    builder.Field("SizeHoverMod", &ButtonExtended::SizeHoverMod);
    builder.Private("_transform", &ButtonExtended::_transform);
    builder.Private("_initialSize", &ButtonExtended::_initialSize);
    builder.Field("BlockedOnInputBlock", &ButtonExtended::BlockedOnInputBlock);
    builder.Field("SoundHelper", &ButtonExtended::SoundHelper);
    builder.Field("SkeletonGraphic", &ButtonExtended::SkeletonGraphic);
    builder.Field("ToDisableOnClick", &ButtonExtended::ToDisableOnClick);
    builder.Private("_on", &ButtonExtended::_on);
    builder.Method("SetInter", &ButtonExtended::SetInter);
}

void ButtonExtended::Start()
{
    // The resting scale is read once, so it must be in place before the pointer first enters.
    engine::Button::Start();
    _transform = GetTransform();
    _initialSize = GetTransform()->localScale();
}

bool ButtonExtended::InputBlockedForThis() const
{
    if (!BlockedOnInputBlock)
        return false;
    InputController* input = InputController::Instance();
    if (!input)
        return false;
    // An exception blocks each flagged button but the one whose transform it holds, even when
    // Blocked is off.
    engine::Transform* exception = input->Exception.Get();
    return input->Blocked || (exception && exception != GetTransform());
}

void ButtonExtended::PlaySound(const char* name) const
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void ButtonExtended::PlayLook(const char* animation) const
{
    if (engine::SkeletonGraphic* look = SkeletonGraphic.Get())
        if (engine::AnimationState* state = look->GetAnimationState())
            state->SetAnimation(0, animation, false);
}

void ButtonExtended::OnPointerEnter(engine::PointerEventData& e)
{
    if (!engine::Cursor::visible())
        return;
    _on = true;
    PlaySound("hover");
    if (InputBlockedForThis())
        return;
    engine::Button::OnPointerEnter(e);
    // Growth starts from the recorded scale, not the current one, so repeated enters do not add
    // up: 1.0 becomes 1.1 each time.
    GetTransform()->SetLocalScale(_initialSize * SizeHoverMod);
    PlayLook("hover");
}

void ButtonExtended::OnPointerClick(engine::PointerEventData& e)
{
    if (!engine::Cursor::visible())
        return;
    PlaySound("click");
    if (InputBlockedForThis())
        return;
    // The base click runs before ToDisableOnClick is hidden, so the click's own action comes
    // first.
    engine::Button::OnPointerClick(e);
    PlayLook("press");
    if (engine::GameObject* hide = ToDisableOnClick.Get())
        hide->SetActive(false);
}

void ButtonExtended::OnPointerExit(engine::PointerEventData& e)
{
    // Neither the cursor nor the block is checked here, so a button that grew earlier still
    // shrinks back.
    engine::Button::OnPointerExit(e);
    _on = false;
    GetTransform()->SetLocalScale(_initialSize);
    PlayLook("idle");
}

void ButtonExtended::OnDisable()
{
    engine::Button::OnDisable();
    // _transform is set in Start together with the resting scale; while it is empty there is no
    // recorded scale to restore.
    if (_transform)
        GetTransform()->SetLocalScale(_initialSize);
}
