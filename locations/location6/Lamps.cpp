/*
 * Starts three looping animations and their sounds once, then leaves them running with no further
 * control.
 */
#include "locations/location6/Lamps.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Lamps, "InteractableObjects.Location6.Lamps")
{
    builder.Field("Animator", &Lamps::Animator).DontSave();
    builder.Field("soundHelper", &Lamps::soundHelper).DontSave();
}

void Lamps::Start()
{
    for (int track = 0; track < 3; ++track)
    {
        // Tracks count from 0 but names from 1, so track 0 plays "idle1" and track 2 "idle3"; the
        // same name keys the sound.
        const std::string name = "idle" + std::to_string(track + 1);
        Play(Animator.Get(), track, name, true);
        if (SoundHelperObject* s = soundHelper.Get())
            s->OnSoundLoopEvent(name, true);
    }
}

} // namespace location6
