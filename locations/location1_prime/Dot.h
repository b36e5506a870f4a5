#pragma once
// The maze minigame's dot: dragged by the finger through the maze's walls to the goal; a timer
// from the first drag turns the maze by a quarter and sends the dot back when it runs out.

#include "engine/interface/EventHandlers.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Animator;
class Rigidbody2D;
class SkeletonGraphic;
} // namespace engine

namespace Location1_
{

class Maze;

class Dot : public engine::Behaviour,
            public engine::PointerDownHandler,
            public engine::PointerUpHandler,
            public engine::CollisionHandler2D
{
    ENGINE_CLASS(Dot, engine::Behaviour)

public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void RotateMaze();
    void Close();
    bool Done() const { return _done; }
    float Time() const { return _time; }

    engine::Handle<::Location1_::Maze> Maze;
    bool Available = true;
    bool Clicked = false;
    float MaxTime = 10.0f;
    engine::Handle<engine::Animator> AnimatorMove;
    engine::Handle<engine::Transform> Finish;
    engine::Handle<engine::Transform> ToRotate;
    engine::Handle<engine::Transform> StartPoint;
    engine::Handle<engine::GameObject> MazeObject;
    engine::Handle<engine::SkeletonGraphic> Animator;
    engine::Handle<engine::SkeletonGraphic> Animator2;
    engine::Handle<engine::SkeletonGraphic> Animator3;
    engine::Handle<engine::SkeletonGraphic> FinalAnimator;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::Transform> Dot1;
    engine::Handle<engine::Transform> Dot2;

private:
    static engine::Vector3 PointerWorld();
    void PlaceDot(engine::Vector3 at);
    void Fade(float alpha);
    engine::Routine FinishAnimation();
    engine::Routine exitDelay();

    engine::Handle<engine::Rigidbody2D> _rigidBody;
    engine::Handle<engine::Transform> _transform;
    engine::Vector3 _startingPos;
    bool _going = false;
    float _time = 0.0f;
    engine::Vector3 _delta;
    bool _done = false;
    // Not saved: the panel has started once, and it is on its way out.
    bool _started = false;
    bool _closing = false;
};

} // namespace Location1_
