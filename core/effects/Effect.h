#pragma once
// A timed change of the player (a book, a glove, a whistle, a mask). It is active while the scene's
// EffectsPool lists it; it ends by itself once its time is up and the player stands idle, or when
// all effects are cleared.

#include <memory>

#include "core/effects/EffectType.h"
#include "engine/object/Behaviour.h"

namespace engine
{
class Sprite;
}

class Effect : public engine::Behaviour
{
    ENGINE_CLASS(Effect, engine::Behaviour)

public:
    ::EffectType TypeOfEffect = ::EffectType::Null;
    // Seconds active so far; 0 when added.
    float EffectDuration = 0.0f;
    // The effect's length in seconds.
    float EffectLast = 0.0f;
    std::shared_ptr<engine::Sprite> Icon;
    // While any active effect has it, clearing all effects is refused.
    bool DontRemove = false;

    // The pool's per-frame timekeeping.
    void Process();
    // Put on with its animation.
    virtual void OnAdded() {}
    // Restored without animation.
    virtual void OnAddedInstantly() {}
    // Taken off.
    virtual void End() { EffectDuration = 0.0f; }
    // Dropped at once without animation.
    virtual void OnHardReset() { EffectDuration = 0.0f; }
};
