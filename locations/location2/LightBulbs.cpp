/*
 * Ties one looping sound to the enabled state of the object, and stays silent if SoundHelper is
 * empty.
 */
#include "locations/location2/LightBulbs.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location2
{

ENGINE_DEFINE_CLASS(LightBulbs, "InteractableObjects.Location2.LightBulbs")
{
    builder.Field("SoundHelper", &LightBulbs::SoundHelper).DontSave();
}

void LightBulbs::OnEnable()
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("sparkles_pump", true);
}

void LightBulbs::OnDisable()
{
    // Must name the same event as OnEnable, or the loop started there would keep running.
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("sparkles_pump", false);
}

} // namespace location2
