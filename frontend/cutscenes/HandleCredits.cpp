/*
 * Turns wheel and drag input into one scroll position T between 0 and 1, from which both the
 * handle's place on the curve and the text's height follow. Update applies the wheel and then
 * places handle and text from T each frame. A drag works the other way: it searches the curve for
 * the pointer's height and stores the parameter in T, so the text follows at the next Update.
 */
#include "frontend/cutscenes/HandleCredits.h"

#include <cmath>

#include "core/movement/BezierSpline.h"
#include "engine/input/Input.h"
#include "engine/interface/PointerEventData.h"
#include "engine/interface/RectTransform.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(HandleCredits, "HandleCredits")
{
    builder.Field("HandleTransform", &HandleCredits::HandleTransform);
    builder.Field("T", &HandleCredits::T);
    builder.Field("BezierSpline", &HandleCredits::BezierSpline);
    builder.Field("RectTransformToOperate", &HandleCredits::RectTransformToOperate);
    builder.Field("CanvasRect", &HandleCredits::CanvasRect);
    builder.Field("Min", &HandleCredits::Min);
    builder.Field("Max", &HandleCredits::Max);
}

namespace
{
constexpr float kWheelStep = 0.05f;
constexpr float kHeightTolerance = 0.01f;
constexpr int kMaxHalvings = 26;
} // namespace

void HandleCredits::Update()
{
    float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
    // The minus makes a positive wheel reading lower T. A reading of 0.1 is cut to a step of
    // -0.05, so T goes from 0.50 to 0.45.
    T = engine::Mathf::Clamp01(T + engine::Mathf::Clamp(-wheel, -kWheelStep, kWheelStep));
    ::BezierSpline* track = BezierSpline.Get();
    engine::Transform* handle = HandleTransform.Get();
    if (track && handle)
        handle->SetPosition(track->GetPoint(T));
    if (engine::RectTransform* text = RectTransformToOperate.Get())
    {
        engine::Vector2 p = text->anchoredPosition();
        p.y = engine::Mathf::Lerp(Min, Max, T);
        text->SetAnchoredPosition(p);
    }
}

// Bisects the curve, which works only if its height falls steadily from t = 0 to t = 1. Without a
// track, T comes back unchanged. A height above or below the whole curve drives the result towards
// 0 or 1.
float HandleCredits::ParameterAtHeight(float y) const
{
    const ::BezierSpline* track = BezierSpline.Get();
    if (!track)
        return T;
    float t = 0.5f, low = 0.0f, high = 1.0f;
    for (int i = 0; i < kMaxHalvings; ++i)
    {
        float pointY = track->GetPoint(t).y;
        if (std::fabs(y - pointY) <= kHeightTolerance)
            break;
        // A point still above y means the answer lies further along. From 0.5 this moves to 0.75;
        // if that point is then too low, the next try is 0.625.
        if (y < pointY)
        {
            low = t;
            t += (high - t) * 0.5f;
        }
        else
        {
            high = t;
            t -= (t - low) * 0.5f;
        }
    }
    return t;
}

void HandleCredits::OnDrag(engine::PointerEventData& e)
{
    float t = ParameterAtHeight(e.position.y);
    T = engine::Mathf::Clamp01(t);
    ::BezierSpline* track = BezierSpline.Get();
    engine::Transform* handle = HandleTransform.Get();
    if (track && handle)
        handle->SetPosition(track->GetPoint(t));
}
