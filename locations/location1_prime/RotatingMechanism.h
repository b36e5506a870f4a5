#pragma once
// The centrifuge that keeps a prisoner spinning: it slows down when the maze or the runes are done
// and stops at its rest angle, freeing the prisoner, once both are.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace Location1_
{

class Cutscene15;

class RotatingMechanism : public engine::Behaviour
{
    ENGINE_CLASS(RotatingMechanism, engine::Behaviour)

public:
    void Start() override;
    void Update() override;
    void SetRotationSpeed(float speed, float timeSet);
    void StopRotating() { _stop = true; }
    float Speed() const { return _currentRotatingSpeed; }

    float InitialRotatingSpeed = 3.0f;
    bool Rotating = true;
    engine::Handle<engine::Transform> TransformObject;
    engine::Handle<Cutscene15> Cutscene;
    engine::Handle<engine::SkeletonAnimation> DudeAnimator;
    engine::Handle<engine::SkeletonAnimation> FreeDudeAnimator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine RotationSetter(float speed, float timeSet);

    float _currentRotatingSpeed = 0.0f;
    bool _stop = false;
    float _speedToSet = 0.0f;
};

} // namespace Location1_
