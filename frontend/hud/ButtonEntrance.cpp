/*
 * Offers stateless helpers that an owner calls in turn: start an animation, find the spot over the
 * current screen, then run the flight from there. The caller keeps the positions and runs the
 * routine.
 */
#include "frontend/hud/ButtonEntrance.h"

#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonGraphic.h"

void ButtonEntrance::Play(engine::SkeletonGraphic* skeleton, const std::string& animation)
{
    if (engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr)
        state->SetAnimation(0, animation, false);
}

// Any missing link, whether the input controller or its current map, leads to the same fallback.
engine::Vector3 ButtonEntrance::ScreenCentre(const engine::Transform& button, const char* who)
{
    InputController* input = InputController::Instance();
    if (VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr)
        return map->GetTransform()->position();
    engine::Log::Warning(engine::Str(who, " on '", button.GetGameObject()->Path(),
                                     "': no current walk map; the button shows up where it is"));
    return button.position();
}

// The button and the curve are held by reference across frames, so both must outlive the routine;
// the end points are copies.
engine::Routine ButtonEntrance::Fly(engine::Transform& button, const engine::AnimationCurve& speed, engine::Vector3 from,
                                    engine::Vector3 to)
{
    float t = 0.0f;
    while (t < FlightTime)
    {
        t += engine::Time::deltaTime();
        // The last step overshoots FlightTime and is clamped to 1, so the button ends at `to` if
        // the curve ends at 1.
        float weight = speed.Evaluate(engine::Mathf::Clamp01(t / FlightTime));
        button.SetPosition(engine::Vector3::Lerp(from, to, weight));
        co_await engine::WaitForEndOfFrame();
    }
}
