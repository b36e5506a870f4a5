#pragma once
// The hypnosis panel. Stage one: circling a finger around the disc spins it, and the spin must
// stay near a target speed (either direction) long enough. Stage two: the pendulum, pulled aside
// and let go, must swing in step with a bone of the ghost long enough. Progress survives closing.

#include "engine/curves/AnimationCurve.h"
#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Animator;
class SkeletonComponent;
} // namespace engine
namespace location4
{
class Cockroach;
}

namespace HypnosisMinigame
{

class TripRotator;

class Pendulum : public engine::Behaviour, public engine::PointerDownHandler, public engine::PointerUpHandler
{
    ENGINE_CLASS(Pendulum, engine::Behaviour)

public:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Cancels, unless the panel is closing already.
    void Close();

    float CorrentAngleDelta = 0.0f;
    engine::Handle<engine::SkeletonComponent> GhostAnimator;
    engine::Handle<engine::Animator> Animator;
    engine::Handle<engine::Transform> FromTransform;
    engine::Handle<engine::Transform> Transform;
    float FirstStageAddMultiplier = 0.05f;
    float FirstStageMinus = 1.0f;
    float FirstStageRotationTarget = 3.8f;
    float FirstStageRotationTargetDelta = 0.5f;
    float FirstStageRotationTargetTime = 2.0f;
    float SecondStageRotationDelta = 30.0f;
    float SecondStageTargetTime = 2.0f;
    engine::AnimationCurve PendCurve;
    engine::Array<engine::Handle<TripRotator>> Pupils;
    engine::Handle<location4::Cockroach> Cockroach;
    engine::Handle<engine::GameObject> ToEnable;

    // Read by tests and playthroughs.
    bool FirstCompleted() const { return _firstCompleted; }
    bool Down() const { return _down; }
    bool Closing() const { return _closing; }
    float Spin() const { return _firstStageCurrentRotation; }
    float FirstStageTime() const { return _firstStageTime; }
    float SecondCorrectTime() const { return _secondCorrectTime; }
    float Amplitude() const { return _lastRotation; }

private:
    engine::Vector3 PointerWorld() const;
    float DiscAngle() const;
    float PullAngle() const;
    void SpinStep();
    void SwingStep();
    void InStep(float angle);
    void SetPendulum(float angle);
    engine::Routine CloseRoutine(bool win);

    bool _down = false;
    engine::Vector3 _initialPosition;
    float _lastRotation = 0.0f;
    float _currentProgress = 0.0f;
    float _progressDirection = 1.0f;
    float _currentDirection = 1.0f;
    bool _firstCompleted = false;
    float _firstStageCurrentRotation = 0.0f;
    float _firstStageTime = 0.0f;
    float _secondCorrectTime = 0.0f;
    bool _closing = false;
};

} // namespace HypnosisMinigame
