/*
 * Runs two animation tracks on one skeleton: idle or run on track 0, blinks at random intervals on
 * track 1, with both reporting to the same completion handler. A tap clears Usable, stops the
 * blink routine and plays the run; the end of the run brings back Usable, the idle and the
 * blinking.
 */
#include "locations/location1/SmallBushCrab.h"

#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(SmallBushCrab, "InteractableObjects.Location1.SmallBushCrab")
{
    builder.Field("Animator", &SmallBushCrab::Animator);
    builder.Field("SoundHelper", &SmallBushCrab::SoundHelper);
    builder.Field("CollectionPrefab", &SmallBushCrab::CollectionPrefab).DontSave();
    builder.Private("_collected", &SmallBushCrab::_collected);
}

void SmallBushCrab::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &SmallBushCrab::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle", true);
    StartRoutine("EyesClip", EyesClip());
}

engine::Routine SmallBushCrab::EyesClip()
{
    while (GetGameObject()->ActiveInHierarchy())
    {
        co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 4.0f));
        skeleton::Play(Animator.Get(), 1, "eye_blink", false);
    }
}

void SmallBushCrab::OnMouseClick()
{
    if (!Usable)
        return;
    Usable = false;
    // The blink routine is stopped by the name it was started under, so no new blink begins during
    // the run.
    StopRoutine("EyesClip");
    skeleton::Play(Animator.Get(), 0, "run", false);
    critters::Sound(SoundHelper.Get(), "click");
    critters::CollectOnce(_collected, CollectionPrefab, "Crab");
}

void SmallBushCrab::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    // Emptying track 1 takes the finished blink off the idle below it. An idle completion matches
    // neither name and changes nothing.
    if (entry->AnimationName() == "eye_blink")
        skeleton::ClearTrack(Animator.Get(), 1);
    else if (entry->AnimationName() == "run")
    {
        Usable = true;
        skeleton::Play(Animator.Get(), 0, "idle", true);
        // Stopping first keeps a single blink loop under this name.
        StopRoutine("EyesClip");
        StartRoutine("EyesClip", EyesClip());
    }
}

} // namespace location1
