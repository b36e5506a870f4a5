/*
 * Drives one light string on track 0, with two resting loops joined by two one-shot changes.
 * LightsOn and LightsOff start a change, and OnComplete, hooked up in Start, follows it with the
 * matching loop.
 */
#include "locations/location7/Lights.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location7/Skeletons.h"

namespace InteractableObjects::Location7
{

ENGINE_DEFINE_CLASS(Lights, "InteractableObjects.Location7.Lights")
{
    builder.Field("Animator", &Lights::Animator).DontSave();
    // The intro's start sets the strings on; their own start must have run before it.
    builder.ExecutionOrder(-10);
}

void Lights::Start()
{
    skeleton::OnComplete(Animator.Get(), this, &Lights::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle off", true);
}

void Lights::LightsOn(bool fast)
{
    // The fast path skips the one-shot and needs no completion to settle into the lit loop.
    if (fast)
        skeleton::Play(Animator.Get(), 0, "idle", true);
    else
        skeleton::Play(Animator.Get(), 0, "turn on", false);
}

void Lights::LightsOff() { skeleton::Play(Animator.Get(), 0, "turn off", false); }

void Lights::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    // Other names fall through, so a finished pass of a loop changes nothing.
    if (entry->AnimationName() == "turn on")
        skeleton::Play(Animator.Get(), 0, "idle", true);
    else if (entry->AnimationName() == "turn off")
        skeleton::Play(Animator.Get(), 0, "idle off", true);
}

} // namespace InteractableObjects::Location7
