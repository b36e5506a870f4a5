/*
 * Starts a looping idle with its sound and tints the skeleton once, with no reaction to the
 * player.
 */
#include "locations/location1_prime/Helicrab.h"

#include "engine/core/Random.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Helicrab, "Location1_.Helicrab")
{
    builder.Field("Animator", &Helicrab::Animator);
    builder.Field("SoundHelper", &Helicrab::SoundHelper);
    builder.Field("ToSet", &Helicrab::ToSet);
}

void Helicrab::Start()
{
    // A random offset within the first second keeps several of these creatures from moving in
    // step.
    if (engine::TrackEntry* e = spine::Set(Animator.Get(), 0, "idle", true))
        e->SetTrackTime(engine::Random::Range(0.0f, 1.0f));
    // The skeleton colour multiplies the artwork, so the default white leaves it unchanged.
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->GetSkeleton())
        a->GetSkeleton()->color = ToSet;
    calls::Loop(SoundHelper.Get(), "idle", true);
}

} // namespace Location1_
