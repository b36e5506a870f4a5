/*
 * Ties a tappable skeleton creature to the shared creature helpers: Start begins it with "idle", a
 * tap requests the "click" animation and sound, and OnComplete passes the ended entry to Settle
 * with both names, each call guarded by Usable.
 */
#include "locations/location1_prime/Snake.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/CreatureClicks.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Snake, "Location1_.Snake")
{
    builder.Field("Animator", &Snake::Animator);
    builder.Field("SoundHelper", &Snake::SoundHelper);
}

void Snake::Start()
{
    InteractableObjectMini::Start();
    creature::Begin(*this, creature::Guard{&Usable, false}, "idle");
}

void Snake::OnMouseClick()
{
    creature::Click(Animator.Get(), SoundHelper.Get(), creature::Guard{&Usable, false}, false, "click", "click");
}

void Snake::OnComplete(engine::TrackEntry* entry) { creature::Settle(Animator.Get(), creature::Guard{&Usable, false}, entry, "click", "idle"); }

} // namespace Location1_
