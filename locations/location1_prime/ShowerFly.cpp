/*
 * A tap plays "click", and the completion handler brings the fly back to "idle". Start, click and
 * completion share _animating through the same guard.
 */
#include "locations/location1_prime/ShowerFly.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/CreatureClicks.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(ShowerFly, "Location1_.ShowerFly")
{
    builder.Field("Animator", &ShowerFly::Animator);
    builder.Field("CollectionTemplate", &ShowerFly::CollectionTemplate).DontSave();
    // Saved, unlike _animating, so a fly collected before a load is not collected again after it.
    builder.Private("_collected", &ShowerFly::_collected);
    builder.Private("_animating", &ShowerFly::_animating).DontSave();
}

void ShowerFly::Start()
{
    InteractableObjectMini::Start();
    creature::Begin(*this, creature::Guard{&_animating, true}, "idle");
}

void ShowerFly::OnMouseClick()
{
    // Collecting depends on Click returning true, so a refused tap adds nothing.
    if (creature::Click(Animator.Get(), nullptr, creature::Guard{&_animating, true}, true, "click", nullptr))
        creature::CollectOnce(_collected, CollectionTemplate, "ShowerFly");
}

void ShowerFly::OnComplete(engine::TrackEntry* entry) { creature::Settle(Animator.Get(), creature::Guard{&_animating, true}, entry, "click", "idle"); }

} // namespace Location1_
