/*
 * Prepares the start pose and easing of one tween clip. The constructor builds the three fixed
 * curves; OnSequenceStart then turns the clip's length into a factor, builds the custom curve and
 * picks the one in use. The mixer reads these results each frame, so OnSequenceStart must have run
 * before it.
 */
#include "frontend/cutscenes/tracks/TransformTweenBehaviour.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

using engine::AnimationCurve;
using engine::Keyframe;

ENGINE_DEFINE_CLASS(TransformTweenBehaviour, "TransformTweenBehaviour")
{
    builder.Field("startLocation", &TransformTweenBehaviour::startLocation);
    builder.Field("endLocation", &TransformTweenBehaviour::endLocation);
    builder.Field("tweenPosition", &TransformTweenBehaviour::tweenPosition);
    builder.Field("tweenRotation", &TransformTweenBehaviour::tweenRotation);
    builder.Field("tweenSize", &TransformTweenBehaviour::tweenSize);
    builder.Field("tweenParent", &TransformTweenBehaviour::tweenParent);
    builder.Field("newParent", &TransformTweenBehaviour::newParent);
    builder.Field("tweenType", &TransformTweenBehaviour::tweenType);
    builder.Field("customStartingSpeed", &TransformTweenBehaviour::customStartingSpeed);
    builder.Field("customEndingSpeed", &TransformTweenBehaviour::customEndingSpeed);
    builder.Field("inverseDuration", &TransformTweenBehaviour::inverseDuration);
    builder.Field("startingPosition", &TransformTweenBehaviour::startingPosition);
    builder.Field("startingSize", &TransformTweenBehaviour::startingSize);
    builder.Field("endSize", &TransformTweenBehaviour::endSize);
    builder.Field("startingRotation", &TransformTweenBehaviour::startingRotation);
    builder.Field("currentCurve", &TransformTweenBehaviour::currentCurve);
    builder.Private("m_LinearCurve", &TransformTweenBehaviour::m_LinearCurve);
    builder.Private("m_DecelerationCurve", &TransformTweenBehaviour::m_DecelerationCurve);
    builder.Private("m_HarmonicCurve", &TransformTweenBehaviour::m_HarmonicCurve);
    builder.Private("m_CustomCurve", &TransformTweenBehaviour::m_CustomCurve);
}

namespace
{
// Only the first key's out slope and the second key's in slope shape the curve between the keys.
// With out slope a and in slope b the value halfway is 0.5 + (a - b) / 8: 0.5 for the linear and
// harmonic curves, about 0.70 for deceleration.
AnimationCurve FromZeroToOne(float startIn, float startOut, float endIn, float endOut)
{
    return AnimationCurve({Keyframe(0.0f, 0.0f, startIn, startOut), Keyframe(1.0f, 1.0f, endIn, endOut)});
}
} // namespace

TransformTweenBehaviour::TransformTweenBehaviour()
    : m_LinearCurve(FromZeroToOne(1.0f, 1.0f, 1.0f, 1.0f)),
      m_DecelerationCurve(FromZeroToOne(-k_RightAngleInRads, k_RightAngleInRads, 0.0f, 0.0f)),
      m_HarmonicCurve(FromZeroToOne(0.0f, 0.0f, 0.0f, 0.0f))
{
}

bool TransformTweenBehaviour::OnSequenceStart(const engine::ClipStart& start)
{
    // The length is a divisor below, so one too near zero is refused before any field is changed.
    if (std::fabs(start.duration) < std::numeric_limits<float>::epsilon())
    {
        engine::Log::Error("A TransformTween cannot have a duration of zero.");
        return false;
    }
    // A clip of 4 seconds gives 0.25, so 1 second into it the curve is read at 0.25.
    inverseDuration = static_cast<float>(1.0 / start.duration);
    // Built here and not in the constructor, because the speeds are fields that are set after
    // construction. A starting speed of 1 and an ending speed of 0 give the same path as
    // deceleration.
    m_CustomCurve = FromZeroToOne(-customStartingSpeed * k_RightAngleInRads, customStartingSpeed * k_RightAngleInRads,
                                  customEndingSpeed * k_RightAngleInRads, customEndingSpeed * k_RightAngleInRads);
    switch (tweenType)
    {
    case TweenType::Linear: currentCurve = m_LinearCurve; break;
    case TweenType::Deceleration: currentCurve = m_DecelerationCurve; break;
    case TweenType::Harmonic: currentCurve = m_HarmonicCurve; break;
    case TweenType::Custom: currentCurve = m_CustomCurve; break;
    }
    // Without a startLocation the start pose is left alone here, and the mixer can fill it from
    // the bound object. The size is not taken from startLocation; it comes from the clip.
    if (engine::Transform* from = startLocation.Get())
    {
        startingPosition = from->position();
        startingRotation = from->rotation();
    }
    return true;
}
