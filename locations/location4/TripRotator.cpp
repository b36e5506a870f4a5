/*
 * Turns a stage's progress into a spin speed and a uniform scale. The setup methods go through
 * Set, which scales at once and stores the speed for Update to apply on the next frames.
 */
#include "locations/location4/TripRotator.h"

#include "engine/core/Time.h"
#include "engine/interface/RectTransform.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace HypnosisMinigame
{

ENGINE_DEFINE_CLASS(TripRotator, "HypnosisMinigame.TripRotator")
{
    builder.Field("_rectT", &TripRotator::_rectT).DontSave();
    builder.Field("_rotateSpeed", &TripRotator::_rotateSpeed);
}

namespace
{
// Set and Update must act on the same transform: the assigned _rectT, or this object's own without
// one.
engine::Transform* Of(TripRotator& r)
{
    return r._rectT.Get() ? r._rectT->GetTransform() : r.GetTransform();
}
} // namespace

void TripRotator::Update()
{
    engine::Transform* t = Of(*this);
    engine::Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, e.z + engine::Time::deltaTime() * _rotateSpeed});
}

void TripRotator::Set(float speed, float scale)
{
    _rotateSpeed = speed;
    Of(*this)->SetLocalScale({scale, scale, scale});
}

// At percent 0.5 the speed is 140 degrees a second and the scale 0.325.
void TripRotator::FirstSetup(float percent)
{
    Set(engine::Mathf::Lerp(80.0f, 200.0f, percent), engine::Mathf::Lerp(0.2f, 0.45f, percent));
}

// These are the end values of the first stage and the start values of the second, so the pupil
// doesn't jump between them.
void TripRotator::FinishFirst() { Set(200.0f, 0.45f); }

void TripRotator::SecondSetup(float percent)
{
    Set(engine::Mathf::Lerp(200.0f, 450.0f, percent), engine::Mathf::Lerp(0.45f, 1.0f, percent));
}

} // namespace HypnosisMinigame
