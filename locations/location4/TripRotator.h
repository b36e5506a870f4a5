#pragma once
// One spinning pupil of the hypnosis panel; it grows and spins faster as a stage fills.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class RectTransform;
}

namespace HypnosisMinigame
{

class TripRotator : public engine::Behaviour
{
    ENGINE_CLASS(TripRotator, engine::Behaviour)

public:
    void Update() override;

    void FirstSetup(float percent);
    void FinishFirst();
    void SecondSetup(float percent);

    float RotateSpeed() const { return _rotateSpeed; }

    engine::Handle<engine::RectTransform> _rectT;
    float _rotateSpeed = 80.0f;

private:
    void Set(float speed, float scale);
};

} // namespace HypnosisMinigame
