#pragma once
// One flap of the leaves machine. Once the machine is active the player drags it round its pivot
// (no walk); dragged to its full angle, or released past half of it, it springs open for good and
// reports to the machine. A tap (press and release in place) only wobbles it.

#include "core/interaction/InteractableObject.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/physics/MouseHandler.h"

class SoundHelperObject;
namespace engine
{
class Camera;
}

namespace location1
{

class LeavesMachine;
class Monument;

class Leaf : public InteractableObject, public engine::MouseHandler
{
    ENGINE_CLASS(Leaf, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnMouseClick() override {}
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnMouseExit() override;

    // The local angle about the screen axis, in [0, 360).
    float Angle() const;
    void SetAngle(float angle);
    bool Dragging() const { return _dragging; }
    bool Jumping() const { return _jumping; }
    bool Wobbling() const { return _clickEffect; }

    engine::Handle<engine::Transform> CursorHelper;
    engine::Handle<location1::LeavesMachine> LeavesMachine;
    engine::Handle<engine::Camera> Camera;
    float RorationSign = 1.0f;
    float AngleDelta = 90.0f;
    float RotationSpeed = 5.0f;
    engine::AnimationCurve RotationSpeedCurve;
    bool Unlocked = false;
    int Index = 0;
    engine::Handle<location1::Monument> Monument;
    engine::Handle<SoundHelperObject> SoundHelper;
    float DeltaToSound = 2.0f;
    float InitialLockTime = 0.4f;
    engine::AnimationCurve LockCurve;

private:
    engine::Routine InitialLockDown();
    engine::Routine JumpForward();
    engine::Routine JumpBack();
    engine::Routine ClickEffect();
    engine::Vector3 PointerWorld() const;
    float PointerAngle(engine::Vector3 pointer) const;
    bool Frozen() const;
    void Open();
    void SetMonumentCollider(bool enabled) const;
    void Sound(const char* name) const;

    engine::Vector3 _lastMousePosition;
    float _lastAngle = 0.0f;
    float _lastSoundD = 0.0f;
    bool _dragging = false;
    float _initialRot = 0.0f;
    engine::Vector3 _mousePosOnDown;
    float _toBackSign = 0.0f;
    bool _clickEffect = false;
    bool _jumping = false;
    bool _badIndex = false;
};

} // namespace location1
