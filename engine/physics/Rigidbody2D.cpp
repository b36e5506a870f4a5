/*
 * Gives game code one interface to a body that may or may not be in the solver. While _body is
 * set, motion is read from and written to the Box2D body; without it, velocities come from the
 * component's fields. Settings are stored first and then passed on through Changed, while pushes
 * go straight to the solver and moves wait in fields for the physics system. _body is not assigned
 * here: enabling and disabling only register the component with that system.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/physics/SolverConversions.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

using namespace solver;

namespace
{
// The header keeps the body as a void*, so it needs no Box2D include; the casts back are made
// here.
b2Body* Solver(void* body) { return static_cast<b2Body*>(body); }
} // namespace

ENGINE_DEFINE_CLASS(Rigidbody2D, "Engine.Rigidbody2D")
{
    // The quoted names are the keys of the scene data, so renaming one loses the value in existing
    // scenes.
    builder.Private("bodyType", &Rigidbody2D::_bodyType);
    builder.Private("simulated", &Rigidbody2D::_simulated);
    builder.Private("mass", &Rigidbody2D::_mass);
    builder.Private("useAutoMass", &Rigidbody2D::_useAutoMass);
    builder.Private("drag", &Rigidbody2D::_drag);
    builder.Private("angularDrag", &Rigidbody2D::_angularDrag);
    builder.Private("gravityScale", &Rigidbody2D::_gravityScale);
    builder.Private("constraints", &Rigidbody2D::_constraints);
    builder.Private("velocity", &Rigidbody2D::_velocity);
    builder.Private("angularVelocity", &Rigidbody2D::_angularVelocity);
}

namespace
{
// Motion that is not a finite number would break the solver for every body; it is refused.
bool Refused(const Rigidbody2D& rb, const char* what, std::initializer_list<float> values)
{
    // Catches NaN and both infinities. The first bad value logs one error and ends the check;
    // callers then return before they store or pass on anything.
    for (float v : values)
        if (!std::isfinite(v))
        {
            Log::Error(Str("physics: '", rb.GetGameObject()->Path(), "': ", what, " that is not a finite number is ignored"));
            return true;
        }
    return false;
}
} // namespace

void Rigidbody2D::OnEnable() { Physics2DSystem::Get().AddBody(this); }

void Rigidbody2D::OnDisable()
{
    // Get() would create an engine when none exists, which must not happen during teardown.
    if (Physics2DSystem* system = Physics2DSystem::Instance())
        system->RemoveBody(this);
}

void Rigidbody2D::Changed()
{
    // Without a body the stored field is all there is to update.
    if (_body)
        Physics2DSystem::Get().BodySettingsChanged(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    _bodyType = type;
    Changed();
}

void Rigidbody2D::SetSimulated(bool s)
{
    _simulated = s;
    Changed();
}

float Rigidbody2D::mass() const
{
    // Box2D reports a mass of 0 for static and kinematic bodies, so those answer with the assigned
    // mass.
    if (_body && Solver(_body)->GetType() == b2_dynamicBody)
        return Solver(_body)->GetMass();
    return _mass;
}

void Rigidbody2D::SetMass(float m)
{
    // Zero, negative and NaN masses all fail the comparison and become 0.0001, so the stored mass
    // stays above zero.
    _mass = m > 0.0f ? m : 1e-4f;
    Changed();
}

void Rigidbody2D::SetUseAutoMass(bool a)
{
    _useAutoMass = a;
    Changed();
}

void Rigidbody2D::SetDrag(float d)
{
    _drag = d;
    Changed();
}

void Rigidbody2D::SetAngularDrag(float d)
{
    _angularDrag = d;
    Changed();
}

void Rigidbody2D::SetGravityScale(float g)
{
    _gravityScale = g;
    Changed();
}

void Rigidbody2D::SetConstraints(int32_t c)
{
    _constraints = c;
    Changed();
}

void Rigidbody2D::SetFreezeRotation(bool f)
{
    // Touches only the rotation bit: with both positions frozen (3), true gives 7 and false goes
    // back to 3.
    SetConstraints(f ? (_constraints | RigidbodyConstraints2D::FreezeRotation)
                     : (_constraints & ~RigidbodyConstraints2D::FreezeRotation));
}

Vector2 Rigidbody2D::velocity() const { return _body ? V(Solver(_body)->GetLinearVelocity()) : _velocity; }

void Rigidbody2D::SetVelocity(Vector2 v)
{
    if (Refused(*this, "a velocity", {v.x, v.y}))
        return;
    _velocity = v;
    if (_body)
    {
        Solver(_body)->SetLinearVelocity(B(v));
        // A zero velocity does not wake a sleeping body.
        if (v.SqrMagnitude() > 0.0f)
            Solver(_body)->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const
{
    // The solver works in radians: 3.14159 per second there reads as about 180 degrees per second
    // here.
    return _body ? Solver(_body)->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (Refused(*this, "an angular velocity", {degreesPerSecond}))
        return;
    _angularVelocity = degreesPerSecond;
    if (_body)
    {
        Solver(_body)->SetAngularVelocity(degreesPerSecond * kDegToRad);
        if (degreesPerSecond != 0.0f)
            Solver(_body)->SetAwake(true);
    }
}

// Without a body this is the origin, not the transform's position; rotation() likewise gives 0.
Vector2 Rigidbody2D::position() const { return _body ? V(Solver(_body)->GetPosition()) : Vector2{}; }

float Rigidbody2D::rotation() const { return _body ? Solver(_body)->GetAngle() * kRadToDeg : 0.0f; }

// Forces only act on simulated dynamic bodies; the solver ignores them on the others.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode)
{
    if (Refused(*this, "a force", {force.x, force.y}))
        return;
    // A push without a body is dropped, not kept for later as a velocity is.
    if (!_body)
        return;
    // An impulse is divided by the mass at once (10 on a 2 kg body adds 5 units per second), so a
    // mass from outdated shapes would give a lasting wrong speed.
    Physics2DSystem::Get().PrepareBody(this);
    b2Body* b = Solver(_body);
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(B(force), true);
    else
        b->ApplyForceToCenter(B(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode)
{
    // The point is checked too, since it enters the torque.
    if (Refused(*this, "a force", {force.x, force.y, worldPoint.x, worldPoint.y}))
        return;
    if (!_body)
        return;
    Physics2DSystem::Get().PrepareBody(this);
    b2Body* b = Solver(_body);
    // A push off the centre of mass also turns the body: (0, 10) applied one unit to its right
    // gives a torque of 10, counter-clockwise.
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulse(B(force), B(worldPoint), true);
    else
        b->ApplyForce(B(force), B(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (Refused(*this, "a torque", {torque}))
        return;
    if (!_body)
        return;
    Physics2DSystem::Get().PrepareBody(this);
    b2Body* b = Solver(_body);
    // An impulse changes the angular velocity immediately; a torque gathers in the solver until
    // its next step.
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else
        b->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 position)
{
    if (Refused(*this, "a move", {position.x, position.y}))
        return;
    // Only noted here, so position() does not change yet, and a second call before the step
    // replaces the first.
    _movePosition = position;
    _hasMovePosition = true;
}

void Rigidbody2D::MoveRotation(float degrees)
{
    if (Refused(*this, "a rotation", {degrees}))
        return;
    // Has its own flag, so a turn can be pending without a move.
    _moveRotation = degrees;
    _hasMoveRotation = true;
}

// A component without a body counts as asleep.
bool Rigidbody2D::IsSleeping() const { return _body ? !Solver(_body)->IsAwake() : true; }

void Rigidbody2D::Sleep()
{
    if (_body)
        Solver(_body)->SetAwake(false);
}

void Rigidbody2D::WakeUp()
{
    if (_body)
        Solver(_body)->SetAwake(true);
}

} // namespace engine
