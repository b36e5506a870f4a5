/*
 * Lets the bug idle and answer clicks by handing its animator, sound helper and _animating flag to
 * the shared creature functions.
 */
#include "locations/location1_prime/BoltBug.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/CreatureClicks.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(BoltBug, "Location1_.BoltBug")
{
    builder.Field("Animator", &BoltBug::Animator);
    builder.Field("SoundHelper", &BoltBug::SoundHelper);
    builder.Private("_animating", &BoltBug::_animating);
}

void BoltBug::Start()
{
    InteractableObjectMini::Start();
    creature::Begin(*this, creature::Guard{&_animating, true}, "idle");
}

void BoltBug::OnMouseClick()
{
    creature::Click(Animator.Get(), SoundHelper.Get(), creature::Guard{&_animating, true}, false, "click", "click");
}

// Begin, Click and Settle are all given a guard on the same _animating flag, so the three must
// keep matching values.
void BoltBug::OnComplete(engine::TrackEntry* entry) { creature::Settle(Animator.Get(), creature::Guard{&_animating, true}, entry, "click", "idle"); }

} // namespace Location1_
