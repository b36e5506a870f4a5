/*
 * Ages the listed effects every frame and retires each one whose time has run past its length,
 * once the player is free. Removal has two halves: RemoveEffect runs the effect's End and queues
 * it, and TakeQueuedOut later erases it from the list. Update walks the list first and empties the
 * queue afterwards, so the walk never meets a shifted list. ClearAll runs as a routine beside
 * Update and shares the same list and queue.
 */
#include "core/effects/EffectsPool.h"

#include <algorithm>

#include "core/character/PlayerCharacter.h"
#include "core/effects/Effect.h"
#include "engine/core/Time.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"

ENGINE_DEFINE_CLASS(Effect, "Effect")
{
    builder.Field("TypeOfEffect", &Effect::TypeOfEffect);
    builder.Field("EffectDuration", &Effect::EffectDuration);
    builder.Field("EffectLast", &Effect::EffectLast);
    builder.Field("Icon", &Effect::Icon);
    builder.Field("DontRemove", &Effect::DontRemove);
}

ENGINE_DEFINE_CLASS(EffectsPool, "EffectsPool")
{
    builder.Field("Effects", &EffectsPool::Effects);
    builder.Protected("_removing", &EffectsPool::_removing);
}

namespace
{
// Effects come off only while the player stands idle and is not turning.
bool PlayerFree()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentStateID() == StateID::PlayerIdle && !p->Around;
}
} // namespace

// Time counts up and the length is a minimum. With EffectLast 10, an effect at 10.02 stays listed
// while the player walks and goes on the first idle frame.
void Effect::Process()
{
    EffectDuration += engine::Time::deltaTime();
    if (EffectDuration > EffectLast && PlayerFree())
        if (EffectsPool* pool = EffectsPool::Instance())
            pool->RemoveEffect(this);
}

EffectsPool* EffectsPool::Instance() { return engine::Instance<EffectsPool>::Find(); }

void EffectsPool::OnDestroy() { engine::Instance<EffectsPool>::Forget(this); }

void EffectsPool::AddEffect(Effect* effect)
{
    if (!effect)
        return;
    if (!Effects)
        Effects = engine::List<engine::Handle<Effect>>::New();
    for (auto& listed : Effects.Items())
        if (listed && listed->TypeOfEffect == effect->TypeOfEffect)
        {
            effect->EffectDuration = 0.0f;
            return;
        }
    Effects.Add(effect);
    effect->OnAdded();
}

// Matches the same object where AddEffect matches the type, and calls OnAddedInstantly in place of
// OnAdded.
void EffectsPool::InstantlyAddEffect(Effect* effect)
{
    if (!effect)
        return;
    if (!Effects)
        Effects = engine::List<engine::Handle<Effect>>::New();
    for (auto& listed : Effects.Items())
        if (listed.Get() == effect)
        {
            effect->EffectDuration = 0.0f;
            return;
        }
    Effects.Add(effect);
    effect->OnAddedInstantly();
}

Effect* EffectsPool::GetEffect(::EffectType type) const
{
    for (const auto& listed : Effects.Items())
        if (listed && listed->TypeOfEffect == type)
            return listed.Get();
    return nullptr;
}

void EffectsPool::RemoveEffect(Effect* effect)
{
    if (!effect)
        return;
    // End runs now, but the effect stays listed until TakeQueuedOut, so HasActiveEffects still
    // counts it.
    effect->End();
    _effectsToRemove.emplace_back(effect);
}

bool EffectsPool::DontClear() const
{
    for (const auto& listed : Effects.Items())
        if (listed && listed->DontRemove)
            return true;
    return false;
}

void EffectsPool::ClearAllEffects()
{
    // One listed effect with DontRemove blocks the whole clearing. _removing keeps a second
    // routine from starting while one is waiting.
    if (DontClear() || _removing)
        return;
    _removing = true;
    StartRoutine(ClearAll());
}

void EffectsPool::HardResetEffects()
{
    // Copied first: an effect's reset may touch the list.
    std::vector<engine::Handle<Effect>> listed = Effects.Items();
    for (auto& e : listed)
        if (Effect* effect = e.Get())
            effect->OnHardReset();
    if (Effects)
        Effects.Items().clear();
}

void EffectsPool::TakeQueuedOut()
{
    if (Effects)
    {
        auto& items = Effects.Items();
        // A handle queued twice is harmless: the second search finds nothing.
        for (auto& queued : _effectsToRemove)
            if (auto it = std::find(items.begin(), items.end(), queued); it != items.end())
                items.erase(it);
        // Effects whose objects were destroyed leave the list too.
        items.erase(std::remove_if(items.begin(), items.end(), [](const engine::Handle<Effect>& h) { return !h; }),
                    items.end());
    }
    _effectsToRemove.clear();
}

void EffectsPool::Update()
{
    if (Effects)
    {
        // By index: Process may queue removals but never changes the list itself.
        for (size_t i = 0; i < Effects.Count(); ++i)
            if (Effect* effect = Effects[i].Get())
                effect->Process();
    }
    TakeQueuedOut();
}

engine::Routine EffectsPool::ClearAll()
{
    for (;;)
    {
        if (!HasActiveEffects())
        {
            _removing = false;
            co_return;
        }
        // Checked anew for each effect, since an End may start an animation that takes the player
        // out of idle.
        while (!PlayerFree())
            co_await engine::NextFrame();
        // The list may have emptied while the routine waited, and back() needs an element.
        if (HasActiveEffects())
        {
            RemoveEffect(Effects.Items().back().Get());
            // Taken out here without waiting for Update, because the next pass reads back() again.
            // If the last handle is dead, RemoveEffect ignores the null and this call drops the
            // handle, so the loop still advances.
            TakeQueuedOut();
        }
    }
}
