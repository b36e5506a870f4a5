/*
 * Plays one clip for a tap and returns to idle, through the shared creature helpers. Their guard
 * is the inherited Usable flag, so the class needs no busy flag of its own.
 */
#include "locations/location1_prime/Jumper.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/CreatureClicks.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Jumper, "Location1_.Jumper")
{
    builder.Field("Animator", &Jumper::Animator).DontSave();
    builder.Field("SoundHelper", &Jumper::SoundHelper).DontSave();
    builder.Field("CollectionTemplate", &Jumper::CollectionTemplate).DontSave();
    builder.Private("_collected", &Jumper::_collected);
}

void Jumper::Start()
{
    InteractableObjectMini::Start();
    creature::Begin(*this, creature::Guard{&Usable, false}, "idle");
}

void Jumper::OnMouseClick()
{
    // Only a tap that Click accepts reaches the collection, and the saved _collected flag carries
    // the first time across loads.
    if (creature::Click(Animator.Get(), SoundHelper.Get(), creature::Guard{&Usable, false}, true, "click", "click"))
        creature::CollectOnce(_collected, CollectionTemplate, "Jumper");
}

void Jumper::OnComplete(engine::TrackEntry* entry) { creature::Settle(Animator.Get(), creature::Guard{&Usable, false}, entry, "click", "idle"); }

} // namespace Location1_
