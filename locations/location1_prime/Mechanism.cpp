/*
 * Plays the machine's reactions to the hoover on its skeleton and goes back to the looping
 * "mechanism" animation when one completes, through the callback that Start registers.
 */
#include "locations/location1_prime/Mechanism.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Mechanism, "Location1_.Mechanism")
{
    builder.Field("Animator", &Mechanism::Animator).DontSave();
}

void Mechanism::Start()
{
    InteractableObject::Start();
    spine::OnComplete(Animator.Get(), this, &Mechanism::OnComplete);
}

void Mechanism::OnComplete(engine::TrackEntry*) { spine::Set(Animator.Get(), 0, "mechanism", true); }

void Mechanism::HooverUsed(bool suckPtenec)
{
    // IsGirl picks the pair and suckPtenec the name within it: false and true give "suck".
    const char* name = calls::IsGirl() ? (suckPtenec ? "suck_ptenec" : "girl_hanging") : (suckPtenec ? "suck" : "cube_hanging");
    spine::Set(Animator.Get(), 0, name, false);
}

} // namespace Location1_
