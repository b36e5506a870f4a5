/*
 * Runs the creature as a three-state machine. Each Update lets the current state decide in Reason
 * and then move in Act; states ask for a change through SetTransition and reach the scene through
 * the owner's PointerDistance, Move and Loop. Directions are unit vectors and Move scales them by
 * the frame time, so the creature travels one unit per second. Start has to run first, because it
 * builds the machine and fixes the spot that counts as home.
 */
#include "locations/location6/Bloodworms.h"

#include <cmath>

#include "core/fsm/FSMState.h"
#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Bloodworms, "InteractableObjects.Location6.Bloodworms")
{
    builder.Field("Transform", &Bloodworms::Transform).DontSave();
    builder.Field("Animator", &Bloodworms::Animator).DontSave();
    builder.Field("DistanceForReaction", &Bloodworms::DistanceForReaction);
    builder.Field("idleAnimation", &Bloodworms::idleAnimation);
    builder.Field("cursorAnimation", &Bloodworms::cursorAnimation);
}

namespace
{

engine::Vector2 Pointer()
{
    // Without an input controller a default point stands in for the pointer.
    InputController* i = InputController::Instance();
    return i ? i->CurrentCursorPosition : engine::Vector2{};
}

} // namespace

class Bloodworms::IdleState : public FSMState
{
public:
    explicit IdleState(Bloodworms& b) : _bloodworm(b)
    {
        stateID = StateID::ObjectInitial;
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
    }
    void DoBeforeEntering() override { _bloodworm.Loop(_bloodworm.idleAnimation); }
    void Reason() override
    {
        if (_bloodworm.PointerDistance() < _bloodworm.DistanceForReaction)
            _bloodworm.SetTransition(Transition::ObjectInteracted1);
    }
    void Act() override {}

private:
    Bloodworms& _bloodworm;
};

// The direction is taken once on entering and kept for the whole flight. Staggered distances
// prevent jitter: with DistanceForReaction at 1, it stops running at 4, runs again below 1 and
// turns for home beyond 6. Between 1 and 4 it goes on with whatever it was doing, running or
// standing.
class Bloodworms::RunAwayState : public FSMState
{
public:
    explicit RunAwayState(Bloodworms& b) : _bloodworm(b)
    {
        stateID = StateID::ObjectInteracted1;
        AddTransition(Transition::ObjectInteracted2, StateID::ObjectInteracted2);
    }
    void DoBeforeEntering() override
    {
        _bloodworm.Loop(_bloodworm.cursorAnimation);
        // A pointer right on the creature gives no direction: it then stays (never a NaN step).
        _velocity = (_bloodworm.Position() - Pointer()).Normalized();
    }
    void Reason() override
    {
        if (_bloodworm.PointerDistance() > _bloodworm.DistanceForReaction + 5.0f)
        {
            _bloodworm.SetTransition(Transition::ObjectInteracted2);
            // Entering does not touch this flag, so it is put back here for the next flight.
            _running = true;
        }
    }
    void Act() override
    {
        const float d = _bloodworm.PointerDistance();
        const float D = _bloodworm.DistanceForReaction;
        if (_running)
        {
            if (d < D + 3.0f)
                _bloodworm.Move(_velocity);
            else
                _running = false;
        }
        else if (d < D)
        {
            _bloodworm.Move(_velocity);
            _running = true;
        }
    }

private:
    Bloodworms& _bloodworm;
    engine::Vector2 _velocity;
    bool _running = true;
};

// This state starts no animation, so cursorAnimation from the flight keeps looping until IdleState
// takes over.
class Bloodworms::GoBackState : public FSMState
{
public:
    GoBackState(Bloodworms& b, engine::Vector2 home) : _bloodworm(b), _initialPosition(home)
    {
        stateID = StateID::ObjectInteracted2;
        AddTransition(Transition::ObjectInitial, StateID::ObjectInitial);
        AddTransition(Transition::ObjectInteracted1, StateID::ObjectInteracted1);
    }
    void DoBeforeEntering() override { _velocity = (_initialPosition - _bloodworm.Position()).Normalized(); }
    void Reason() override
    {
        // The frame time can stand for a distance because the speed is one unit per second: with
        // 0.05 left and a frame of 0.06 seconds, the next step would overshoot.
        const engine::Vector2 at = _bloodworm.Position();
        const engine::Vector2 rest = _initialPosition - at;
        // Home within this frame's step counts as arrived, so a long frame cannot carry it past.
        const bool arrived = (std::abs(rest.x) < 0.01f && std::abs(rest.y) < 0.01f) ||
                             rest.Magnitude() <= engine::Time::deltaTime();
        if (arrived)
        {
            if (engine::Transform* t = _bloodworm.Moved())
            {
                // Snapping x and y keeps small remainders from adding up over many trips; z is
                // left as it was.
                const engine::Vector3 p = t->position();
                t->SetPosition({_initialPosition.x, _initialPosition.y, p.z});
            }
            _bloodworm.SetTransition(Transition::ObjectInitial);
        }
        else if (_bloodworm.PointerDistance() < _bloodworm.DistanceForReaction)
            _bloodworm.SetTransition(Transition::ObjectInteracted1);
    }
    void Act() override { _bloodworm.Move(_velocity); }

private:
    Bloodworms& _bloodworm;
    engine::Vector2 _initialPosition;
    engine::Vector2 _velocity;
};

// The wired Transform wins over the behaviour's own. Position, Move and the snap home all go
// through here, so they act on the same object.
engine::Transform* Bloodworms::Moved() const { return Transform.Get() ? Transform.Get() : GetTransform(); }

engine::Vector2 Bloodworms::Position() const
{
    const engine::Vector3 p = Moved()->position();
    return {p.x, p.y};
}

float Bloodworms::PointerDistance() const { return engine::Vector2::Distance(Position(), Pointer()); }

void Bloodworms::Move(engine::Vector2 velocity) const
{
    const float dt = engine::Time::deltaTime();
    Moved()->Translate({velocity.x * dt, velocity.y * dt, 0.0f});
}

void Bloodworms::Loop(const std::string& animation) const { Play(Animator.Get(), 0, animation, true); }

void Bloodworms::Start()
{
    _fsm = std::make_unique<FSMSystem>();
    _fsm->AddState(std::make_unique<IdleState>(*this));
    _fsm->AddState(std::make_unique<RunAwayState>(*this));
    // The position at this moment is copied into GoBackState as home; moving the object later does
    // not change it.
    _fsm->AddState(std::make_unique<GoBackState>(*this, Position()));
    Loop(idleAnimation);
}

void Bloodworms::Update()
{
    if (!_fsm || !_fsm->CurrentState())
        return;
    _fsm->CurrentState()->Reason();
    // The current state is fetched again, since Reason may just have replaced it.
    _fsm->CurrentState()->Act();
}

void Bloodworms::SetTransition(Transition tr)
{
    if (_fsm)
        _fsm->PerformTransition(tr);
}

} // namespace location6
