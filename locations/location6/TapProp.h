#pragma once
// The tap prop that Lighter and PipeSwamp share: idle looping; a tap plays a reaction with its
// sound and holds the prop until the reaction completes.

#include <string>

#include "locations/location6/Helpers.h"

namespace location6
{

struct TapProp
{
    static void Tap(engine::SkeletonComponent* animator, SoundHelperObject* sound, bool& usable,
                    const char* animation, const char* soundName)
    {
        if (!usable)
            return;
        Play(animator, 0, animation, false);
        Sound(sound, soundName);
        usable = false;
    }
    static void Complete(const std::string& completed, const char* animation, engine::SkeletonComponent* animator,
                         bool& usable)
    {
        if (completed != animation)
            return;
        Play(animator, 0, "idle", true);
        usable = true;
    }
};

} // namespace location6
