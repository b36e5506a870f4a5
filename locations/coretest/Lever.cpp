/*
 * Extends the base use with a counter, a log line, a sound event and a player animation call, in
 * that order.
 */
#include "locations/coretest/Lever.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace coretest
{

ENGINE_DEFINE_CLASS(Lever, "CoreTest.Lever")
{
    builder.Field("Pulls", &Lever::Pulls);
    builder.Field("SoundHelper", &Lever::SoundHelper);
}

void Lever::OnUse()
{
    InteractableObject::OnUse();
    // The base call has already run at this point, so an inactive lever skips just its own effects
    // and Pulls stays unchanged.
    if (!Active)
        return;
    ++Pulls;
    engine::Log::Info(engine::Str("Lever: pulled ", Pulls, " times"));
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent("lever");
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke("action", true, 0.0f);
}

} // namespace coretest
