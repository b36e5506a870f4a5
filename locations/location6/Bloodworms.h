#pragma once
// A small creature that shies away from the pointer: it rests at home, flees in a straight line
// when the pointer comes near and creeps back once the pointer is far enough away.

#include <memory>
#include <string>

#include "core/fsm/FSMSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace engine
{
class SkeletonAnimation;
}

namespace location6
{

class Bloodworms : public engine::Behaviour
{
    ENGINE_CLASS(Bloodworms, engine::Behaviour)

public:
    class IdleState;
    class RunAwayState;
    class GoBackState;

    void Start() override;
    void Update() override;
    void SetTransition(Transition tr);
    StateID CurrentStateID() const { return _fsm ? _fsm->CurrentStateID() : StateID::NullStateID; }

    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::SkeletonAnimation> Animator;
    float DistanceForReaction = 1.0f;
    std::string idleAnimation;
    std::string cursorAnimation;

private:
    engine::Transform* Moved() const;
    engine::Vector2 Position() const;
    float PointerDistance() const;
    void Move(engine::Vector2 velocity) const;
    void Loop(const std::string& animation) const;

    std::unique_ptr<FSMSystem> _fsm;
};

} // namespace location6
