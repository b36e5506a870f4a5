#pragma once
// The hover growth of menu buttons and dropdown entries: a timer that rises (grow) or falls
// (shrink) by unscaled frame time, held within 0..1, and the scale eased between the standard and
// the hovered size by a curve of timer / length. Unscaled, so it also runs in a paused game.

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Transform;
}

class HoverGrowth
{
public:
    // The owner's fields the routine reads and writes; they live as long as the owner's routines.
    struct Target
    {
        engine::Handle<engine::Transform> transform;
        const engine::AnimationCurve* curve = nullptr;
        const float* length = nullptr;
        const engine::Vector3* standard = nullptr;
        const engine::Vector3* hovered = nullptr;
        float* timer = nullptr;
    };

    // Waits one frame, then moves the timer every frame: up while it is below the length, or down
    // while it is above 0. A length above 1 never ends growing (the timer stops at 1).
    static engine::Routine Grow(Target target);
    static engine::Routine Shrink(Target target);
};
