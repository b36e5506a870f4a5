/*
 * Leaves the tap reaction of one creature to the shared creature helpers: it begins with "idle", a
 * tap sends "click" for animation and sound, and a finished entry goes to Settle with both names,
 * under the same Usable guard throughout.
 */
#include "locations/location1_prime/Spider2.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/CreatureClicks.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Spider2, "Location1_.Spider2")
{
    builder.Field("Animator", &Spider2::Animator);
    builder.Field("SoundHelper", &Spider2::SoundHelper);
}

void Spider2::Start()
{
    InteractableObjectMini::Start();
    creature::Begin(*this, creature::Guard{&Usable, false}, "idle");
}

void Spider2::OnMouseClick()
{
    creature::Click(Animator.Get(), SoundHelper.Get(), creature::Guard{&Usable, false}, false, "click", "click");
}

void Spider2::OnComplete(engine::TrackEntry* entry) { creature::Settle(Animator.Get(), creature::Guard{&Usable, false}, entry, "click", "idle"); }

} // namespace Location1_
