/*
 * Runs a small state machine in which the name of the animation that has just completed picks the
 * next one. An idle loop gives way to a walk once the random wait has run out, while a tap leads
 * through a fall, a pause and the way back to idle. The collider is switched off when a walk or a
 * fall starts and on again when idle resumes.
 */
#include "locations/location6/Monkey.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/RandomIdle.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Monkey, "InteractableObjects.Location6.Monkey")
{
    builder.Field("Animator", &Monkey::Animator).DontSave();
    builder.Field("soundHelper", &Monkey::soundHelper).DontSave();
    builder.Field("Collider", &Monkey::Collider).DontSave();
    builder.Field("SecondsBeforeReturn", &Monkey::SecondsBeforeReturn);
    builder.Field("RandomlyActivateMin", &Monkey::RandomlyActivateMin);
    builder.Field("RandomlyActivateMax", &Monkey::RandomlyActivateMax);
    builder.Private("_t", &Monkey::_t);
    builder.Private("_RandomlyActivate", &Monkey::_RandomlyActivate);
    builder.Private("_RandomlyActivateTime", &Monkey::_RandomlyActivateTime);
}

void Monkey::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &Monkey::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
    RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
}

void Monkey::Update()
{
    InteractableObjectMini::Update();
    RandomIdle::Tick(_t, _RandomlyActivate, _RandomlyActivateTime);
}

void Monkey::OnMouseClick()
{
    Play(Animator.Get(), 0, "fall", false);
    Sound(soundHelper.Get(), "fall");
    Enable(Collider.Get(), false);
}

void Monkey::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    // The looping idle completes once a cycle, so the walk waits for a cycle to end: with a wait
    // of 6 s and a loop of, say, 4 s, it starts at 8 s.
    if (name == "idle")
    {
        if (!_RandomlyActivate)
            return;
        Play(Animator.Get(), 0, "walk", false);
        Sound(soundHelper.Get(), "walk");
        Enable(Collider.Get(), false);
    }
    else if (name == "walk")
    {
        Play(Animator.Get(), 0, "idle", true);
        RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
        Enable(Collider.Get(), true);
    }
    else if (name == "fall")
        StartRoutine("Return", Return());
    else if (name == "back_to_idle")
    {
        // No new wait is drawn on this path. The timer kept running during the fall, so if the
        // flag is set by now, the walk follows the first idle cycle.
        Play(Animator.Get(), 0, "idle", true);
        Enable(Collider.Get(), true);
    }
}

engine::Routine Monkey::Return()
{
    co_await engine::WaitForSeconds(SecondsBeforeReturn);
    // A mix duration of zero starts the climb at once instead of blending it with the end of the
    // fall.
    if (engine::TrackEntry* e = Play(Animator.Get(), 0, "back_to_idle", false))
        e->SetMixDuration(0.0f);
    Sound(soundHelper.Get(), "back_to_idle");
}

} // namespace location6
