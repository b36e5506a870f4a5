/*
 * Turns an object around its z axis at a speed that can be eased to a new value, and halts it near
 * zero rotation once a stop is requested. SetRotationSpeed starts RotationSetter, which changes
 * the speed that Update applies each frame. StopRotating only raises a flag; Update keeps turning
 * until the angle fits, then frees the character and tells the cutscene.
 */
#include "locations/location1_prime/RotatingMechanism.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Cutscene15.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(RotatingMechanism, "Location1_.RotatingMechanism")
{
    builder.Field("InitialRotatingSpeed", &RotatingMechanism::InitialRotatingSpeed).DontSave();
    builder.Field("Rotating", &RotatingMechanism::Rotating);
    builder.Field("TransformObject", &RotatingMechanism::TransformObject).DontSave();
    builder.Field("Cutscene", &RotatingMechanism::Cutscene).DontSave();
    builder.Field("DudeAnimator", &RotatingMechanism::DudeAnimator).DontSave();
    builder.Field("FreeDudeAnimator", &RotatingMechanism::FreeDudeAnimator).DontSave();
    builder.Field("SoundHelper", &RotatingMechanism::SoundHelper).DontSave();
    builder.Private("_currentRotatingSpeed", &RotatingMechanism::_currentRotatingSpeed);
    builder.Private("_stop", &RotatingMechanism::_stop);
    builder.Private("_speedToSet", &RotatingMechanism::_speedToSet);
    builder.Method("StopRotating", &RotatingMechanism::StopRotating);
}

void RotatingMechanism::Start()
{
    // Zero stands for a speed not yet set, so a restored nonzero speed is kept.
    if (_currentRotatingSpeed == 0.0f)
        _currentRotatingSpeed = InitialRotatingSpeed;
    if (Rotating)
    {
        const bool fast = _currentRotatingSpeed == InitialRotatingSpeed;
        spine::Set(DudeAnimator.Get(), 0, fast ? "spin_fast" : "spin_slow", true);
        calls::Loop(SoundHelper.Get(), fast ? "centrifuge" : "centrifuge_low", true);
    }
    else
    {
        if (engine::Transform* t = TransformObject.Get())
            t->SetLocalRotation(engine::Quaternion::Identity());
        spine::SetAtEnd(DudeAnimator.Get(), 0, "free");
    }
    // A target still held here means the easing was cut short. Its routine isn't resumed; the
    // speed jumps to the target.
    if (_speedToSet != 0.0f)
    {
        _currentRotatingSpeed = _speedToSet;
        _speedToSet = 0.0f;
    }
}

void RotatingMechanism::SetRotationSpeed(float speed, float timeSet)
{
    _speedToSet = speed;
    StartRoutine(RotationSetter(speed, timeSet));
    spine::Set(DudeAnimator.Get(), 0, "spin_slow", true);
    calls::Loop(SoundHelper.Get(), "centrifuge", false);
    calls::Loop(SoundHelper.Get(), "centrifuge_low", true);
}

engine::Routine RotatingMechanism::RotationSetter(float speed, float timeSet)
{
    float t = 0.0f;
    // The starting speed is fixed once, so the blend stays linear: from 3 to 1 over 2 seconds, the
    // speed at 0.5 seconds is 2.5.
    const float from = _currentRotatingSpeed;
    while (t < timeSet)
    {
        co_await engine::WaitForEndOfFrame{};
        t += engine::Time::deltaTime();
        _currentRotatingSpeed = engine::Mathf::Lerp(from, speed, t / timeSet);
    }
    _speedToSet = 0.0f;
    // Lands exactly on the target, as the last frame can overshoot timeSet. A timeSet of 0 skips
    // the loop and comes straight here.
    _currentRotatingSpeed = speed;
}

void RotatingMechanism::Update()
{
    engine::Transform* t = TransformObject.Get();
    if (!Rotating || !t)
        return;
    t->SetLocalEulerAngles(
        engine::Vector3(0.0f, 0.0f, t->localEulerAngles().z + engine::Time::deltaTime() * _currentRotatingSpeed));
    // For a turn about z alone, this quaternion part is the sine of half the angle, so 0.01 means
    // within about 1.15 degrees of zero on either side. A frame step wider than that window can
    // pass over it, and the stop then waits for another turn.
    if (!_stop || std::fabs(t->localRotation().z) >= 0.01f)
        return;
    // Makes Update return early from now on, so the release and SomeoneSaved happen once.
    Rotating = false;
    spine::Set(DudeAnimator.Get(), 0, "free_no_dude", false);
    if (engine::SkeletonAnimation* freed = FreeDudeAnimator.Get())
    {
        freed->GetGameObject()->SetActive(true);
        spine::Set(freed, 0, "free", false);
    }
    calls::Loop(SoundHelper.Get(), "centrifuge_low", false);
    calls::Sound(SoundHelper.Get(), "free_dude");
    if (Cutscene15* c = Cutscene.Get())
        c->SomeoneSaved();
}

} // namespace Location1_
