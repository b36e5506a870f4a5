/*
 * Plays a single sound from a routine that Start launches, so the wait doesn't block the frame.
 */
#include "locations/location4/StoneCrushDelay.h"

#include "engine/reflect/ClassBuilder.h"
#include "locations/location4/Services.h"

namespace location4
{

ENGINE_DEFINE_CLASS(StoneCrushDelay, "InteractableObjects.Location4.StoneCrushDelay")
{
    builder.Field("SoundHelper", &StoneCrushDelay::SoundHelper).DontSave();
}

void StoneCrushDelay::Start() { StartRoutine("Delay", Delay()); }

engine::Routine StoneCrushDelay::Delay()
{
    co_await engine::WaitForSeconds(2.0);
    // The handle is resolved after the wait, not when the routine starts.
    Sound(SoundHelper.Get(), "animation");
}

} // namespace location4
