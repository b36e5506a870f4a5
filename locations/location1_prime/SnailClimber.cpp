/*
 * Plays the click animation with its sound on a tap and returns to "idle" when it completes. All
 * three handlers pass the same _animating guard to the shared creature helpers, so the guard's
 * arguments and the animation names must stay in step between them.
 */
#include "locations/location1_prime/SnailClimber.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/CreatureClicks.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(SnailClimber, "Location1_.SnailClimber")
{
    builder.Field("Animator", &SnailClimber::Animator);
    builder.Field("SoundHelper", &SnailClimber::SoundHelper);
    builder.Private("_animating", &SnailClimber::_animating);
}

void SnailClimber::Start()
{
    InteractableObjectMini::Start();
    creature::Begin(*this, creature::Guard{&_animating, true}, "idle");
}

void SnailClimber::OnMouseClick()
{
    creature::Click(Animator.Get(), SoundHelper.Get(), creature::Guard{&_animating, true}, false, "click", "click");
}

void SnailClimber::OnComplete(engine::TrackEntry* entry) { creature::Settle(Animator.Get(), creature::Guard{&_animating, true}, entry, "click", "idle"); }

} // namespace Location1_
