#pragma once
// The random idle variant's timer that many characters share: a wait drawn between two bounds,
// started when the idle begins; once it has run out the next completed idle cycle plays a variant.

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace location6
{

struct RandomIdle
{
    // Starts a new wait now.
    static void Restart(float& t, bool& flag, float& wait, float min, float max)
    {
        t = engine::Time::time();
        flag = false;
        wait = engine::Random::Range(min, max);
    }
    // The per-frame test: sets the flag once the wait has run out.
    static void Tick(float t, bool& flag, float wait)
    {
        if (!flag && engine::Time::time() - t > wait)
            flag = true;
    }
};

} // namespace location6
