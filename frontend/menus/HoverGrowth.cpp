/*
 * Moves a timer owned by the caller and redraws the scale after each step. Grow and Shrink work on
 * the same timer through Target, so one started midway carries on from the size the other reached.
 */
#include "frontend/menus/HoverGrowth.h"

#include "engine/core/Time.h"
#include "engine/object/Transform.h"

#include <algorithm>

namespace
{
void Apply(const HoverGrowth::Target& t)
{
    engine::Transform* transform = t.transform.Get();
    if (!transform)
        return;
    // With timer 0.1 and length 0.2 the curve is read at 0.5.
    float eased = t.curve->Evaluate(*t.timer / *t.length);
    transform->SetLocalScale(engine::Vector3::Lerp(*t.standard, *t.hovered, eased));
}
} // namespace

engine::Routine HoverGrowth::Grow(Target target)
{
    co_await engine::NextFrame();
    while (*target.timer < *target.length)
    {
        *target.timer = std::min(*target.timer + engine::Time::unscaledDeltaTime(), 1.0f);
        Apply(target);
        co_await engine::NextFrame();
    }
}

engine::Routine HoverGrowth::Shrink(Target target)
{
    co_await engine::NextFrame();
    while (*target.timer > 0.0f)
    {
        *target.timer = std::max(*target.timer - engine::Time::unscaledDeltaTime(), 0.0f);
        Apply(target);
        co_await engine::NextFrame();
    }
}
