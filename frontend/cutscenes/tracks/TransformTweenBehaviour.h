#pragma once
// A transform tween clip's state: where the bound object goes (endLocation's world pose), from where
// (startLocation's pose when the sequence starts, otherwise the object's own pose at the track's
// first frame), which parts of the pose move, the parent it takes meanwhile and the easing.
//
// Easing curves are cubic Hermite segments from (0, 0) to (1, 1): linear (slope 1 at both ends),
// deceleration (leaves fast, slope pi/2, and arrives at rest), harmonic (eases in and out) and a
// custom one whose slopes at the start and end are given in units of pi/2.

#include "engine/curves/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/sequencer/ClipState.h"

class TransformTweenBehaviour : public engine::ClipState
{
    ENGINE_RECORD_BASE(TransformTweenBehaviour, engine::ClipState)

public:
    enum class TweenType : int32_t
    {
        Linear = 0,
        Deceleration = 1,
        Harmonic = 2,
        Custom = 3,
    };

    TransformTweenBehaviour();

    // Sets the duration, the custom curve, the easing in use and the start pose from startLocation;
    // a clip without length cannot tween (one error line; the sequence does not start).
    bool OnSequenceStart(const engine::ClipStart& start) override;

    engine::Handle<engine::Transform> startLocation;
    engine::Handle<engine::Transform> endLocation;
    bool tweenPosition = true;
    bool tweenRotation = true;
    bool tweenSize = false;
    bool tweenParent = false;
    engine::Handle<engine::Transform> newParent;
    TweenType tweenType = TweenType::Linear;
    float customStartingSpeed = 0.0f;
    float customEndingSpeed = 0.0f;
    float inverseDuration = 0.0f;
    engine::Vector3 startingPosition;
    engine::Vector3 startingSize;
    engine::Vector3 endSize;
    engine::Quaternion startingRotation = engine::Quaternion::Identity();
    engine::AnimationCurve currentCurve;
    engine::AnimationCurve m_LinearCurve;
    engine::AnimationCurve m_DecelerationCurve;
    engine::AnimationCurve m_HarmonicCurve;
    engine::AnimationCurve m_CustomCurve;

    static constexpr float k_RightAngleInRads = 1.5707964f;
};
ENGINE_ENUM(TransformTweenBehaviour::TweenType, "TransformTweenBehaviour+TweenType", Linear = 0, Deceleration = 1,
            Harmonic = 2, Custom = 3)
