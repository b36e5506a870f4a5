#pragma once
// What the hint and inventory buttons' entrances share: the animation calls, the spot over the
// current screen where a button shows up, and the flight back to its place.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine
{
class AnimationCurve;
class SkeletonGraphic;
class Transform;
} // namespace engine

class ButtonEntrance
{
public:
    // Seconds of the flight back.
    static constexpr float FlightTime = 0.6f;

    // Plays `animation` once on track 0; nothing without a skeleton.
    static void Play(engine::SkeletonGraphic* skeleton, const std::string& animation);
    // The world position of the current screen's walk map; the button's own position (and one
    // warning naming `who`) when there is no current map.
    static engine::Vector3 ScreenCentre(const engine::Transform& button, const char* who);
    // Moves the button from `from` to `to` over FlightTime, eased by `speed`, one step per frame at
    // the end of the frame.
    static engine::Routine Fly(engine::Transform& button, const engine::AnimationCurve& speed, engine::Vector3 from,
                               engine::Vector3 to);
};
