/*
 * Passes one animation along a chain: when a clip on Animator completes, OnComplete plays
 * AnimationName once on each skeleton in AnimatorsToSet.
 */
#include "locations/location1/Hose.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Hose, "InteractableObjects.Location1.Hose")
{
    builder.Field("Animator", &Hose::Animator);
    builder.Field("AnimatorsToSet", &Hose::AnimatorsToSet);
    builder.Field("StartOnPlay", &Hose::StartOnPlay);
    builder.Field("AnimationName", &Hose::AnimationName);
}

void Hose::Start()
{
    // With StartOnPlay off, the hose stays still until its skeleton is played from elsewhere, for
    // example by another Hose that lists it.
    if (StartOnPlay)
        skeleton::Play(Animator.Get(), 0, AnimationName, false);
    ListenComplete(Animator.Get(), this, &Hose::OnComplete);
}

void Hose::OnComplete(engine::TrackEntry*)
{
    for (auto& next : AnimatorsToSet)
        skeleton::Play(next.Get(), 0, AnimationName, false);
}

} // namespace location1
