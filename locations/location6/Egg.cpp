/*
 * Runs an egg on two animation tracks: track 0 alternates between "idle" and "idle 2", and track 1
 * lays the click reaction over it. Update advances the random wait, while OnComplete acts on it at
 * the end of an idle loop and ends the click reaction. Usable is the lock that makes OnMouseClick
 * ignore a tap.
 */
#include "locations/location6/Egg.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/RandomIdle.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Egg, "InteractableObjects.Location6.Egg")
{
    builder.Field("Animator", &Egg::Animator).DontSave();
    builder.Field("soundHelper", &Egg::soundHelper).DontSave();
    builder.Field("RandomlyActivateMin", &Egg::RandomlyActivateMin);
    builder.Field("RandomlyActivateMax", &Egg::RandomlyActivateMax);
    builder.Private("_t", &Egg::_t);
    builder.Private("_RandomlyActivate", &Egg::_RandomlyActivate);
    builder.Private("_RandomlyActivateTime", &Egg::_RandomlyActivateTime);
}

void Egg::Start()
{
    InteractableObjectMini::Start();
    // A checkpoint taken mid-reaction saved it unusable; the reaction does not come back.
    Usable = true;
    ListenComplete(Animator.Get(), this, &Egg::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
    RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
}

void Egg::Update()
{
    InteractableObjectMini::Update();
    RandomIdle::Tick(_t, _RandomlyActivate, _RandomlyActivateTime);
}

void Egg::OnMouseClick()
{
    if (Blocked() || !Usable)
        return;
    // Track 1 leaves the idle on track 0 running, so the random wait goes on during a reaction.
    Play(Animator.Get(), 1, "click", false);
    Sound(soundHelper.Get(), "click");
    Usable = false;
}

void Egg::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "idle")
    {
        // The wait may run out in mid-loop; testing here lets the loop finish before "idle 2"
        // replaces it.
        if (!_RandomlyActivate)
            return;
        Play(Animator.Get(), 0, "idle 2", false);
        Sound(soundHelper.Get(), "idle 2");
    }
    else if (name == "idle 2")
    {
        Play(Animator.Get(), 0, "idle", true);
        RandomIdle::Restart(_t, _RandomlyActivate, _RandomlyActivateTime, RandomlyActivateMin, RandomlyActivateMax);
        Usable = true;
    }
    else if (name == "click")
    {
        // Fades the click reaction out over a second; taps are accepted again from the start of
        // that fade.
        if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetAnimationState())
            a->GetAnimationState()->SetEmptyAnimation(1, 1.0f);
        Usable = true;
    }
}

} // namespace location6
