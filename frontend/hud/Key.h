#pragma once
// The key of the key minigame: it sweeps back and forth along its curve, faster with every correct
// tooth, and uses the tooth under it when the lock button is pressed.

#include "engine/curves/AnimationCurve.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class BezierSpline;
class KeyMiniGame;
namespace engine
{
class Animator;
}

class Key : public engine::Behaviour
{
    ENGINE_CLASS(Key, engine::Behaviour)

public:
    void Start() override;
    void Update() override;

    // The key clicks into the lock and uses the tooth under it.
    void OnLock();
    // Uses the tooth under the key without the click.
    void KeyUsed();

    engine::Handle<engine::Transform> Transform;
    float FollowSpeed = 1.0f;
    engine::Handle<BezierSpline> SplineToFollow;
    // Sweep progress to curve parameter.
    engine::AnimationCurve TimeCurve;
    // Seconds per sweep at speed 1.
    float duration = 1.0f;
    // The curve parameter in use.
    float Progress = 0.0f;
    bool GoingForward = true;
    engine::Handle<KeyMiniGame> Game;

private:
    engine::Handle<engine::Animator> _animator;
    // The raw sweep progress.
    float _progress = 0.0f;
};
