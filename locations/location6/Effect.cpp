/*
 * Cycles an animation through "idle", "fade out", a hidden second and "fade in", with OnComplete
 * starting the next stage and Update timing the hidden one. _t serves two clocks: the random wait
 * during idle and the moment the fade-out ended.
 */
#include "locations/location6/Effect.h"

#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/RandomIdle.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Effect, "InteractableObjects.Location6.Effect")
{
    builder.Field("Animator", &Effect::Animator).DontSave();
    builder.Field("RandomlyActivateMin", &Effect::RandomlyActivateMin);
    builder.Field("RandomlyActivateMax", &Effect::RandomlyActivateMax);
    builder.Private("_t", &Effect::_t);
    builder.Private("_RandomlyActivate", &Effect::_RandomlyActivate);
    builder.Private("_RandomlyActivateTime", &Effect::_RandomlyActivateTime);
    builder.Private("_disabled", &Effect::_disabled);
}

void Effect::Start()
{
    ListenComplete(Animator.Get(), this, &Effect::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
    RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
}

void Effect::Update()
{
    if (!_disabled)
    {
        RandomIdle::Tick(_t, _RandomlyActivate, _RandomlyActivateTime);
        return;
    }
    // Reached while hidden, when _t holds the end of the fade-out: one that ended at 20.0 fades in
    // at the first frame after 21.0.
    if (engine::Time::time() - _t > 1.0f)
    {
        _disabled = false;
        Play(Animator.Get(), 0, "fade in", false);
    }
}

void Effect::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "idle")
    {
        // Read at the end of an idle loop, so the fade does not cut into the middle of it.
        if (_RandomlyActivate)
            Play(Animator.Get(), 0, "fade out", false);
    }
    else if (name == "fade out")
    {
        _t = engine::Time::time();
        _disabled = true;
    }
    else if (name == "fade in")
    {
        Play(Animator.Get(), 0, "idle", true);
        // A new wait is needed here because the fade-out overwrote _t.
        RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
    }
}

} // namespace location6
