#pragma once
// The tap reaction that Scopefly, Collection and Flier share: a list of animations played in turn,
// at most one per completed reaction and never within 0.3 s of the last.

#include <string>

#include "engine/core/Time.h"
#include "engine/reflect/Array.h"
#include "locations/location6/Helpers.h"

namespace location6
{

struct TapInTurn
{
    // Plays the next animation of `list` when the prop is usable and 0.3 s have passed since `t`.
    static void Tap(engine::Component& who, engine::SkeletonComponent* animator, bool& usable,
                    const engine::Array<std::string>& list, int& currAnim, float& t)
    {
        if (!usable || engine::Time::time() - t <= 0.3f)
            return;
        t = engine::Time::time();
        const std::string animation = AnimationAt(list, currAnim, who);
        if (animation.empty())
            return;
        Play(animator, 0, animation, false);
        currAnim = NextIndex(currAnim, list.Items().size());
        usable = false;
    }

    // "click" or "click2" completed: back to "idle", usable again.
    static void Complete(const std::string& completed, engine::SkeletonComponent* animator, bool& usable)
    {
        if (completed != "click" && completed != "click2")
            return;
        Play(animator, 0, "idle", true);
        usable = true;
    }
};

} // namespace location6
