#pragma once
// The key minigame's lock button: every press uses the tooth under the key; the button shrinks
// briefly under the finger and lights up while the pointer is over it.

#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class Key;
namespace engine
{
class Animator;
}

class KeyMinigameLockButton : public engine::Behaviour,
                              public engine::PointerDownHandler,
                              public engine::PointerEnterHandler,
                              public engine::PointerExitHandler
{
    ENGINE_CLASS(KeyMinigameLockButton, engine::Behaviour)

public:
    void Start() override;
    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    engine::Handle<engine::Animator> Animator;
    engine::Handle<engine::Animator> EffectAnimator;
    engine::Handle<Key> KeyHolder;

private:
    engine::Routine Click();

    engine::Handle<engine::Transform> _transform;
    // The press feedback may start.
    bool _can = true;
    engine::Vector3 _initialScale = engine::Vector3::One();
};
