#pragma once
// The scene's active timed effects, in the order they were added. The pool only lists effects; the
// scene objects that carry them own them.

#include <vector>

#include "core/effects/EffectType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/List.h"
#include "engine/routine/Routine.h"

class Effect;

class EffectsPool : public engine::Behaviour
{
    ENGINE_CLASS(EffectsPool, engine::Behaviour)

public:
    // The scene's pool, found by type on first use and cached; null when the scene has none.
    static EffectsPool* Instance();

    void Update() override;
    void OnDestroy() override;

    void AddEffect(Effect* effect);
    void InstantlyAddEffect(Effect* effect);
    Effect* GetEffect(::EffectType type) const;
    void RemoveEffect(Effect* effect);
    bool DontClear() const;
    // Ends every active effect, newest first, each once the player is idle and not turning.
    void ClearAllEffects();
    // Drops every effect at once, without taking-off animations.
    void HardResetEffects();

    bool HasActiveEffects() const { return Effects && !Effects.Items().empty(); }
    bool Removing() const { return _removing; }

    engine::List<engine::Handle<Effect>> Effects;

private:
    void TakeQueuedOut();
    engine::Routine ClearAll();

    std::vector<engine::Handle<Effect>> _effectsToRemove;
    bool _removing = false;
};
