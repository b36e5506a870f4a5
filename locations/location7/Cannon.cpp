/*
 * Steps a skeleton between two ring states, where the completion of "in" or "out" chooses the loop
 * that follows. ShowRings plays "in"; its completion starts the inner idle and calls the lock's
 * ShootGuy, which calls back into Shoot here. HideRings leads to the outer idle.
 */
#include "locations/location7/Cannon.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location7/CombinationLock.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(Cannon, "InteractableObjects.Location7.Cannon")
{
    builder.Field("Animator", &Cannon::Animator).DontSave();
    builder.Field("CombinationLock", &Cannon::CombinationLock).DontSave();
    builder.Method("ShowRings", &Cannon::ShowRings);
    builder.Method("HideRings", &Cannon::HideRings);
    builder.Method("Shoot", &Cannon::Shoot);
}

void Cannon::Start()
{
    skeleton::OnComplete(Animator.Get(), this, &Cannon::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle out", true);
}

void Cannon::ShowRings() { skeleton::Play(Animator.Get(), 0, "in", false); }

void Cannon::HideRings() { skeleton::Play(Animator.Get(), 0, "out", false); }

void Cannon::Shoot() { StartRoutine("Rings", Rings()); }

engine::Routine Cannon::Rings()
{
    // The shot starts 0.5 s after Shoot, about 0.1 s before the totem's fall, which the lock
    // delays by 0.6 s from the same moment.
    co_await engine::WaitForSeconds(0.5);
    skeleton::Play(Animator.Get(), 0, "shot", false);
}

// A finished shot matches neither name, so no idle follows it.
void Cannon::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    if (entry->AnimationName() == "in")
    {
        skeleton::Play(Animator.Get(), 0, "idle in", true);
        if (Location7::CombinationLock* lock = CombinationLock.Get())
            lock->ShootGuy();
    }
    else if (entry->AnimationName() == "out")
        skeleton::Play(Animator.Get(), 0, "idle out", true);
}

} // namespace InteractableObjects::Location7
