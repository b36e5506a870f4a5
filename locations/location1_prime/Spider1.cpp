/*
 * Runs a tappable creature through the shared creature helpers: Start hands over "idle", a tap
 * asks for "click" as animation and sound, and OnComplete gives Settle the finished entry with
 * "click" and "idle", every call carrying the Usable guard.
 */
#include "locations/location1_prime/Spider1.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/CreatureClicks.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Spider1, "Location1_.Spider1")
{
    builder.Field("Animator", &Spider1::Animator);
    builder.Field("SoundHelper", &Spider1::SoundHelper);
}

void Spider1::Start()
{
    InteractableObjectMini::Start();
    creature::Begin(*this, creature::Guard{&Usable, false}, "idle");
}

void Spider1::OnMouseClick()
{
    creature::Click(Animator.Get(), SoundHelper.Get(), creature::Guard{&Usable, false}, false, "click", "click");
}

void Spider1::OnComplete(engine::TrackEntry* entry) { creature::Settle(Animator.Get(), creature::Guard{&Usable, false}, entry, "click", "idle"); }

} // namespace Location1_
