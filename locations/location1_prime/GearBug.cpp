/*
 * Answers a tap with two clips in a row, running away and coming back, before the bug idles again.
 * Start, the tap and the settling all hand the shared creature helpers the same guard on
 * _animating.
 */
#include "locations/location1_prime/GearBug.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/CreatureClicks.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(GearBug, "Location1_.GearBug")
{
    builder.Field("Animator", &GearBug::Animator);
    builder.Field("SoundHelper", &GearBug::SoundHelper);
    builder.Private("_animating", &GearBug::_animating);
}

void GearBug::Start()
{
    InteractableObjectMini::Start();
    creature::Begin(*this, creature::Guard{&_animating, true}, "1 idle");
}

void GearBug::OnMouseClick()
{
    creature::Click(Animator.Get(), SoundHelper.Get(), creature::Guard{&_animating, true}, false,
                    "2 running away on click", "click");
}

void GearBug::OnComplete(engine::TrackEntry* entry)
{
    // Settle is given the return clip, not the tapped one, as the clip that ends the reaction.
    if (entry->AnimationName() == "2 running away on click")
        spine::Set(Animator.Get(), 0, "3 coming back", false);
    else
        creature::Settle(Animator.Get(), creature::Guard{&_animating, true}, entry, "3 coming back", "1 idle");
}

} // namespace Location1_
