#pragma once
// A body the 2D solver moves. Dynamic bodies fall under gravity and are pushed by forces, impulses
// and contacts; kinematic bodies move only by their velocity (or MovePosition) and push dynamic ones;
// static bodies do not move. Colliders at or below the body's object (down to the next body) move
// with it. The solver runs in the fixed step (after FixedUpdate) and writes the body's pose back to
// its transform; a transform moved by code carries the body along at the next step.
//
// Units: world units are metres, masses kilograms, velocities units per second, angles degrees
// (angular velocity degrees per second). Gravity is Physics2D::gravity() × gravityScale.
//
// Scene data: "bodyType" ("Dynamic", "Kinematic", "Static"), "simulated", "mass", "useAutoMass",
// "drag", "angularDrag", "gravityScale", "constraints" (bit set: 1 freeze x, 2 freeze y,
// 4 freeze rotation), "velocity" (initial), "angularVelocity" (initial).

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"
#include "engine/reflect/EnumInfo.h"

namespace engine
{

enum class RigidbodyType2D : int32_t
{
    Dynamic,
    Kinematic,
    Static,
};
ENGINE_ENUM(RigidbodyType2D, "Engine.RigidbodyType2D", Dynamic, Kinematic, Static)

enum class ForceMode2D : int32_t
{
    Force,   // applied over the next fixed step (newtons)
    Impulse, // an instant change of momentum (newton-seconds)
};

struct RigidbodyConstraints2D
{
    static constexpr int32_t None = 0;
    static constexpr int32_t FreezePositionX = 1;
    static constexpr int32_t FreezePositionY = 2;
    static constexpr int32_t FreezeRotation = 4;
    static constexpr int32_t FreezePosition = 3;
    static constexpr int32_t FreezeAll = 7;
};

class Rigidbody2D : public Component
{
    ENGINE_CLASS(Rigidbody2D, Component)

public:
    void OnEnable() override;
    void OnDisable() override;

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    bool simulated() const { return _simulated; }
    void SetSimulated(bool s);

    float mass() const;
    void SetMass(float m);
    bool useAutoMass() const { return _useAutoMass; }
    void SetUseAutoMass(bool a);
    float drag() const { return _drag; }
    void SetDrag(float d);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float d);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float g);
    int32_t constraints() const { return _constraints; }
    void SetConstraints(int32_t c);
    bool freezeRotation() const { return (_constraints & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool f);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose as the solver holds it.
    Vector2 position() const;
    float rotation() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body there during the next fixed step (a kinematic body sweeps, pushing what it meets).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    // Engine use: the solver's body (a b2Body*), null while the component is disabled.
    void* SolverBody() const { return _body; }
    // The mass set on the component (what the body weighs unless useAutoMass).
    float assignedMass() const { return _mass; }

private:
    friend class Physics2DSystem;
    // Passes a changed setting on to the solver's body.
    void Changed();
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    bool _simulated = true;
    float _mass = 1.0f;
    bool _useAutoMass = false;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _gravityScale = 1.0f;
    int32_t _constraints = 0;
    Vector2 _velocity;          // while not in the solver
    float _angularVelocity = 0; // degrees per second, while not in the solver
    void* _body = nullptr;
    // Pending MovePosition / MoveRotation.
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector2 _movePosition;
    float _moveRotation = 0.0f;
};

} // namespace engine
