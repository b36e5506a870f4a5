/*
 * A timed maze in which the player drags a dot to the finish. Pointer down stores the grab offset,
 * Update moves the body towards the pointer in limited steps, and the trigger named "Finish"
 * starts the winning sequence. The first drag starts a clock that fades the graphics; when it runs
 * out, the maze turns and the dot goes back to the start. _done and _closing lock out input during
 * the two ways of leaving, and the panel holds InputController's flags while it is enabled.
 */
#include "locations/location1_prime/Dot.h"

#include <algorithm>

#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Maze.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Dot, "Location1_.Dot")
{
    builder.Field("Maze", &Dot::Maze);
    builder.Field("Available", &Dot::Available);
    builder.Field("Clicked", &Dot::Clicked);
    builder.Field("MaxTime", &Dot::MaxTime);
    builder.Field("AnimatorMove", &Dot::AnimatorMove);
    builder.Field("Finish", &Dot::Finish);
    builder.Field("ToRotate", &Dot::ToRotate);
    builder.Field("StartPoint", &Dot::StartPoint);
    builder.Field("MazeObject", &Dot::MazeObject);
    builder.Field("Animator", &Dot::Animator);
    builder.Field("Animator2", &Dot::Animator2);
    builder.Field("Animator3", &Dot::Animator3);
    builder.Field("FinalAnimator", &Dot::FinalAnimator);
    builder.Field("SoundHelper", &Dot::SoundHelper);
    builder.Field("Dot1", &Dot::Dot1);
    builder.Field("Dot2", &Dot::Dot2);
    builder.Private("_going", &Dot::_going);
    builder.Private("_time", &Dot::_time);
    builder.Private("_done", &Dot::_done);
    builder.Private("_started", &Dot::_started).DontSave();
    builder.Private("_closing", &Dot::_closing).DontSave();
    builder.Method("Close", &Dot::Close);
}

namespace
{
// Largest distance the dot may be asked to move in one Update, so a fast drag is followed over
// several frames instead of in one jump.
constexpr float kMaxStep = 0.35f;

void Play(engine::Animator* a, const char* state)
{
    if (a)
        a->Play(state);
}
} // namespace

void Dot::Start()
{
    _rigidBody = GetComponent<engine::Rigidbody2D>();
    _transform = GetTransform();
    _startingPos = GetTransform()->position();
    _started = true;
}

void Dot::OnEnable()
{
    Play(AnimatorMove.Get(), "Enable");
    if (InputController* in = InputController::Instance())
    {
        in->Blocked = true;
        in->Dragging = true;
    }
    _closing = false;
    // False the first time the panel is enabled, because Start has not yet cached the body and
    // position. Each later opening resets the clock and turns the maze.
    if (_started)
    {
        _time = 0.0f;
        Clicked = false;
        RotateMaze();
    }
}

// Releases what OnEnable took, whichever way the panel was switched off.
void Dot::OnDisable()
{
    if (InputController* in = InputController::Instance())
    {
        in->Dragging = false;
        in->Blocked = false;
    }
}

engine::Vector3 Dot::PointerWorld() { return Utils::GetPointerPositionDueToCamera(engine::Camera::main()); }

void Dot::OnPointerDown(engine::PointerEventData&)
{
    if (_done || _closing)
        return;
    Clicked = true;
    engine::Vector3 p = PointerWorld();
    p.z = 0.0f;
    // Keeps the dot from snapping to the pointer: with the dot at x 2 grabbed at 1.5 the offset is
    // 0.5, and a pointer at 3 then aims for 3.5.
    _delta = GetTransform()->position() - p;
}

void Dot::OnPointerUp(engine::PointerEventData&)
{
    if (_done)
        return;
    Clicked = false;
}

void Dot::Fade(float alpha)
{
    for (engine::SkeletonGraphic* g : {Animator.Get(), Animator2.Get(), Animator3.Get()})
        if (g && g->GetSkeleton())
            g->GetSkeleton()->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
}

void Dot::Update()
{
    if (_done)
        return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
    {
        Close();
        return;
    }
    // With a MaxTime of 10, a _time of 5 gives ratio 0.5 and alpha 0.55. A MaxTime of zero or less
    // skips the division and counts as fully faded.
    const float ratio = MaxTime > 0.0f ? std::clamp(_time / MaxTime, 0.0f, 1.0f) : 1.0f;
    Fade(engine::Mathf::Lerp(1.0f, 0.1f, ratio));
    // Once a drag has set _going, the clock runs on even while the dot is not held.
    if (_going)
    {
        _time += engine::Time::deltaTime();
        if (_time > MaxTime)
        {
            _time = 0.0f;
            // Ends the drag, so the player has to press again after the reset.
            Clicked = false;
            RotateMaze();
        }
    }
    if (!Available || !Clicked || _closing)
        return;
    _going = true;
    engine::Vector3 target = PointerWorld() + _delta;
    target.z = _startingPos.z;
    const engine::Vector3 here = GetTransform()->position();
    // Points from the target back to the dot, which is why it is subtracted below. From x 0 to a
    // target at 1, step is -1, is cut to -0.35, and the dot moves to 0.35.
    engine::Vector2 step(here.x - target.x, here.y - target.y);
    const float length = step.Magnitude();
    if (length > kMaxStep)
        step = step * (kMaxStep / length);
    if (engine::Rigidbody2D* body = _rigidBody.Get())
        body->MovePosition(engine::Vector2(here.x - step.x, here.y - step.y));
}

// Sets the transform at once and gives the body the same goal, so that an earlier MovePosition
// from Update does not remain its latest target.
void Dot::PlaceDot(engine::Vector3 at)
{
    GetTransform()->SetPosition(at);
    if (engine::Rigidbody2D* body = _rigidBody.Get())
        body->MovePosition(engine::Vector2(at.x, at.y));
}

// Used for both a timeout and a reopening. The start point is read after the quarter turn, so if
// it turns with the maze the dot lands on its new place.
void Dot::RotateMaze()
{
    if (engine::Transform* t = ToRotate.Get())
        t->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, t->localEulerAngles().z + 90.0f));
    engine::Transform* start = StartPoint.Get();
    if (!start)
        return;
    PlaceDot(start->position());
    for (engine::Transform* marker : {Dot1.Get(), Dot2.Get()})
        if (marker)
            marker->SetPosition(start->position());
}

void Dot::OnTriggerEnter2D(engine::Collider2D* other)
{
    // A panel on its way out ignores the goal: its closing would cut the success short.
    if (_done || _closing || !other || other->GetGameObject()->Name() != "Finish")
        return;
    StartRoutine(FinishAnimation());
}

engine::Routine Dot::FinishAnimation()
{
    // Set before the first wait, so that Update, the pointer handlers, Close and a second trigger
    // all stand back while the sequence plays.
    _done = true;
    Clicked = false;
    // Update no longer sets the alpha once _done is true, so full opacity is restored here.
    Fade(1.0f);
    if (engine::Transform* f = Finish.Get())
        PlaceDot(f->position());
    co_await engine::WaitForSeconds{0.5};
    spine::Set(FinalAnimator.Get(), 0, "modal win", false);
    calls::Sound(SoundHelper.Get(), "solved");
    co_await engine::WaitForSeconds{1.1};
    Play(AnimatorMove.Get(), "Disable");
    co_await engine::WaitForSeconds{1.0};
    // Reported before the panel is switched off, since deactivating MazeObject could end this
    // routine if the dot lies beneath it.
    if (Location1_::Maze* m = Maze.Get())
        m->OnSuccess();
    if (engine::GameObject* o = MazeObject.Get())
        o->SetActive(false);
}

void Dot::Close()
{
    if (_done || _closing)
        return;
    // Blocks dragging, the goal and a second Close during the second that exitDelay leaves for the
    // closing animation; OnEnable clears it again.
    _closing = true;
    Clicked = false;
    Play(AnimatorMove.Get(), "Disable");
    StartRoutine(exitDelay());
}

engine::Routine Dot::exitDelay()
{
    co_await engine::WaitForSeconds{1.0};
    if (engine::GameObject* o = MazeObject.Get())
        o->SetActive(false);
}

} // namespace Location1_
