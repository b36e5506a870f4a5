/*
 * Plays a looping idle, broken now and then by a random one and by a reply to taps. The three
 * share track 0, and OnComplete leads the other two back to the idle, makes the fly ready again
 * and restarts the count that Update checks.
 */
#include "locations/location1/FlyW1.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(FlyW1, "InteractableObjects.Location1.FlyW1")
{
    builder.Field("Animator", &FlyW1::Animator);
    builder.Field("SoundHelper", &FlyW1::SoundHelper);
    builder.Field("IdleRandMin", &FlyW1::IdleRandMin);
    builder.Field("IdleRandMax", &FlyW1::IdleRandMax);
    builder.Private("_lastCountFrom", &FlyW1::_lastCountFrom);
    builder.Private("_nextTime", &FlyW1::_nextTime);
}

// No base start-up: Active is the fly's ready flag.
void FlyW1::Start()
{
    Active = true;
    ListenComplete(Animator.Get(), this, &FlyW1::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle", true);
    // Drawn once here and reused by Update, so the pause keeps this length.
    _nextTime = engine::Random::Range(IdleRandMin, IdleRandMax);
}

void FlyW1::Update()
{
    InteractableObjectMini::Update();
    if (engine::Time::time() - _lastCountFrom > _nextTime)
    {
        skeleton::Play(Animator.Get(), 0, "random_idle", false);
        _lastCountFrom = engine::Time::time();
    }
}

void FlyW1::OnMouseClick()
{
    if (!Active)
        return;
    skeleton::Play(Animator.Get(), 0, "click", false);
    critters::Sound(SoundHelper.Get(), "click");
    // Further taps are ignored until OnComplete sets this again, so the click animation isn't
    // restarted halfway.
    Active = false;
    _lastCountFrom = engine::Time::time();
}

void FlyW1::OnComplete(engine::TrackEntry*)
{
    engine::AnimationState* st = skeleton::State(Animator.Get());
    engine::TrackEntry* current = st ? st->GetCurrent(0) : nullptr;
    // A looping idle completes at the end of each round. Without this return each round would
    // restart the count, and an idle shorter than `_nextTime` would keep "random_idle" from ever
    // playing.
    if (current && current->AnimationName() == "idle")
        return;
    Active = true;
    skeleton::Play(Animator.Get(), 0, "idle", true);
    _lastCountFrom = engine::Time::time();
}

} // namespace location1
