/*
 * Turns pointer events into animator states and key presses. Each press reaches the key through
 * KeyHolder, while _can holds back only the shrink effect, so quick presses still count.
 */
#include "frontend/hud/KeyMinigameLockButton.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "frontend/hud/Key.h"

ENGINE_DEFINE_CLASS(KeyMinigameLockButton, "KeyMinigameLockButton")
{
    builder.Field("Animator", &KeyMinigameLockButton::Animator);
    builder.Field("EffectAnimator", &KeyMinigameLockButton::EffectAnimator);
    builder.Field("KeyHolder", &KeyMinigameLockButton::KeyHolder);
    builder.Private("_transform", &KeyMinigameLockButton::_transform);
    builder.Private("_can", &KeyMinigameLockButton::_can);
    builder.Private("_initialScale", &KeyMinigameLockButton::_initialScale);
}

namespace
{
void PlayState(const engine::Handle<engine::Animator>& animator, const char* state)
{
    if (animator)
        animator->Play(state);
}
} // namespace

void KeyMinigameLockButton::Start()
{
    PlayState(Animator, "Black");
    _transform = GetTransform();
    // Click scales from this stored size and not from the current one, so repeated presses cannot
    // shrink the button for good.
    _initialScale = _transform->localScale();
}

// A Click that did not reach its last line would leave _can false and block the feedback from then
// on.
void KeyMinigameLockButton::OnEnable() { _can = true; }

void KeyMinigameLockButton::OnPointerEnter(engine::PointerEventData&) { PlayState(Animator, "Red"); }

void KeyMinigameLockButton::OnPointerExit(engine::PointerEventData&) { PlayState(Animator, "Black"); }

void KeyMinigameLockButton::OnPointerDown(engine::PointerEventData&)
{
    PlayState(EffectAnimator, "Effect");
    if (_can)
        StartRoutine("Click", Click());
    if (Key* key = KeyHolder.Get())
        key->OnLock();
}

engine::Routine KeyMinigameLockButton::Click()
{
    _can = false;
    engine::Transform* t = _transform ? _transform.Get() : GetTransform();
    // A button of scale 1 stays at 0.85 for 0.2 s.
    t->SetLocalScale(_initialScale * 0.85f);
    co_await engine::WaitForSeconds(0.2);
    t->SetLocalScale(_initialScale);
    _can = true;
}
