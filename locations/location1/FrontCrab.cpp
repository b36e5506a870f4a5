/*
 * Replays a one-shot "idle" on track 0 and, after a random wait, cuts it short with one of two
 * fidget clips. Interrupt waits and plays the fidget; OnComplete brings the idle back and starts
 * the next Interrupt, so the two keep each other going.
 */
#include "locations/location1/FrontCrab.h"

#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(FrontCrab, "InteractableObjects.Location1.FrontCrab")
{
    builder.Field("Animator", &FrontCrab::Animator);
}

void FrontCrab::Start()
{
    skeleton::Play(Animator.Get(), 0, "idle", false);
    ListenComplete(Animator.Get(), this, &FrontCrab::OnComplete);
    StartRoutine("Interrupt", Interrupt());
}

engine::Routine FrontCrab::Interrupt()
{
    co_await engine::WaitForSeconds(engine::Random::Range(1.0f, 4.0f));
    skeleton::Play(Animator.Get(), 0, engine::Random::Range(0, 2) == 0 ? "awake" : "idle_interupt", false);
}

void FrontCrab::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    // A finished idle pass starts no new wait, because the one begun in Start or after the last
    // fidget is still running.
    if (name == "idle")
        skeleton::Play(Animator.Get(), 0, "idle", false);
    else if (name == "awake" || name == "idle_interupt")
    {
        skeleton::Play(Animator.Get(), 0, "idle", false);
        StartRoutine("Interrupt", Interrupt());
    }
}

} // namespace location1
