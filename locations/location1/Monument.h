#pragma once
// The cannon: asleep until the leaves machine wakes it, then its aiming panel turns the barrel, sets
// the power and fires bullets as physics bodies. Once the last fly sits on the flying machine it
// turns aside and, 6.2 s after that turn, reports its animations complete.

#include <memory>
#include <string>

#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/math/Vector2.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location1
{

class Muchocopter;

class Monument : public InteractableObject
{
    ENGINE_CLASS(Monument, InteractableObject)

public:
    class MonumentInitialState;
    class MonumentActiveState;
    class MonumentDisabledState;

    void OnUse() override;
    void Start() override;
    void OnMouseClick() override;

    void MakeFSM();
    void SetTransition(Transition t);
    void OnComplete(engine::TrackEntry* entry);
    void Activation();
    bool CanShoot() const;
    // The impulse a shot gives now: along the barrel, Lerp(MinPower, MaxPower, power) strong.
    engine::Vector2 ShotImpulse() const;
    void SetAngle(float angle);
    void SetPower(float pow) { _Power = pow; }
    void Shoot();
    void LastFlyRegistered();
    void OpenModalUI();

    float CurrentAngle() const { return _currentAngle; }
    void SetCurrentAngle(float angle) { _currentAngle = angle; }
    float Power() const { return _Power; }
    bool Angling() const { return _angling; }
    float LastShootTime() const { return _lastShootTime; }

    float RotationSpeed = 1.0f;
    float MinPower = 0.0f;
    float MaxPower = 0.0f;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::Transform> TargetingTransform;
    engine::Handle<engine::Transform> CountAngleFromTransform;
    engine::Handle<engine::Transform> RotationHelper;
    engine::Handle<engine::GameObject> ModalUI;
    std::string BulletPrefab;
    engine::Handle<engine::Collider2D> VerticeCollider;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<location1::Muchocopter> Muchocopter;
    std::unique_ptr<FSMSystem> Fsm;
    StateID CurrentState = StateID::ObjectInitial;
    bool AnimationsCompleted = false;

private:
    engine::Routine AnglingTo(float angle);
    engine::Routine BulletFront(engine::Handle<engine::GameObject> bullet);
    engine::Routine WaitForAngleToComplete();
    void PlayActivation(float trackTime, float timeScale);
    void Sound(const char* name) const;

    float _currentAngle = 56.9f;
    float _Power = 1.0f;
    float _lastShootTime = 0.0f;
    bool _angling = false;
};

} // namespace location1
