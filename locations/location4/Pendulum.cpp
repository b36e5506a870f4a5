/*
 * Runs a pointer game in two stages. Update turns the disc by its current spin, then runs SpinStep
 * until the first stage is done; after that the pendulum follows the pointer while it is held and
 * SwingStep moves it once released. In both stages a timer grows while the motion is right and
 * drains while it is not, and the pupils receive its share of the target time. Winning or
 * cancelling starts CloseRoutine, whose _closing flag stops Update. _lastRotation holds the
 * pointer's angle in stage one and the swing's amplitude in stage two.
 */
#include "locations/location4/Pendulum.h"

#include <algorithm>
#include <cmath>

#include "core/input/InputController.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Animator.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/Slot.h"
#include "locations/location4/Cockroach.h"
#include "locations/location4/TripRotator.h"

namespace HypnosisMinigame
{

ENGINE_DEFINE_CLASS(Pendulum, "HypnosisMinigame.Pendulum")
{
    builder.Field("CorrentAngleDelta", &Pendulum::CorrentAngleDelta);
    builder.Field("GhostAnimator", &Pendulum::GhostAnimator).DontSave();
    builder.Field("Animator", &Pendulum::Animator).DontSave();
    builder.Private("_down", &Pendulum::_down);
    builder.Field("FromTransform", &Pendulum::FromTransform).DontSave();
    builder.Field("Transform", &Pendulum::Transform).DontSave();
    builder.Field("FirstStageAddMultiplier", &Pendulum::FirstStageAddMultiplier);
    builder.Field("FirstStageMinus", &Pendulum::FirstStageMinus);
    builder.Field("FirstStageRotationTarget", &Pendulum::FirstStageRotationTarget);
    builder.Field("FirstStageRotationTargetDelta", &Pendulum::FirstStageRotationTargetDelta);
    builder.Field("FirstStageRotationTargetTime", &Pendulum::FirstStageRotationTargetTime);
    builder.Field("SecondStageRotationDelta", &Pendulum::SecondStageRotationDelta);
    builder.Field("SecondStageTargetTime", &Pendulum::SecondStageTargetTime);
    builder.Field("PendCurve", &Pendulum::PendCurve).DontSave();
    builder.Field("Pupils", &Pendulum::Pupils).DontSave();
    builder.Field("Cockroach", &Pendulum::Cockroach).DontSave();
    builder.Field("ToEnable", &Pendulum::ToEnable).DontSave();
    builder.Private("_initialPosition", &Pendulum::_initialPosition).DontSave();
    builder.Private("_lastRotation", &Pendulum::_lastRotation);
    builder.Private("_currentProgress", &Pendulum::_currentProgress);
    builder.Private("_progressDirection", &Pendulum::_progressDirection);
    builder.Private("_currentDirection", &Pendulum::_currentDirection);
    builder.Private("_firstCompleted", &Pendulum::_firstCompleted);
    builder.Private("_firstStageCurrentRotation", &Pendulum::_firstStageCurrentRotation);
    builder.Private("_firstStageTime", &Pendulum::_firstStageTime);
    builder.Private("_secondCorrectTime", &Pendulum::_secondCorrectTime);
    builder.Private("_closing", &Pendulum::_closing);
}

namespace
{
// The disc's spin is degrees per frame, held within this.
constexpr float SpinClamp = 4.0f;
// The pendulum is in step with the ghost's bone within this many degrees.
constexpr float StepTolerance = 3.0f;

// OnEnable sets both flags and OnDisable clears them, so the panel has to be disabled before the
// player gets input back.
void SetBlocked(bool on)
{
    if (InputController* input = InputController::Instance())
    {
        input->Blocked = on;
        input->Dragging = on;
    }
}
} // namespace

void Pendulum::OnEnable()
{
    // CloseRoutine leaves this set. Without the reset, Update would do nothing at the next
    // opening.
    _closing = false;
    if (engine::Animator* a = Animator.Get())
        a->Play("Enable");
    SetBlocked(true);
}

void Pendulum::Start()
{
    // DiscAngle and PullAngle measure from this fixed point, so it is read once, before the player
    // has moved anything.
    _initialPosition = Transform.Get() ? Transform->position() : GetTransform()->position();
}

void Pendulum::OnDisable()
{
    SetBlocked(false);
    // A press held while the panel closed must not count at the next opening.
    _down = false;
}

engine::Vector3 Pendulum::PointerWorld() const
{
    return Utils::GetPointerPositionDueToCamera(engine::Camera::main());
}

// Angle between straight up and the line from the pointer to the disc's centre. A pointer right
// below the centre gives 0; crossing right above it, the value jumps between about 180 and -180.
float Pendulum::DiscAngle() const
{
    engine::Vector3 p = PointerWorld();
    return engine::Vector2::SignedAngle({0.0f, 1.0f}, {_initialPosition.x - p.x, _initialPosition.y - p.y});
}

// Angle at the pivot between the rest position and the pointer, so a pointer at rest position
// gives 0. With the default limit of 30, a pull of 50 degrees gives 30.
float Pendulum::PullAngle() const
{
    engine::Vector3 p = PointerWorld();
    engine::Vector3 pivot = FromTransform.Get() ? FromTransform->position() : GetTransform()->position();
    float a = engine::Vector2::SignedAngle({pivot.x - _initialPosition.x, pivot.y - _initialPosition.y},
                                           {pivot.x - p.x, pivot.y - p.y});
    return engine::Mathf::Clamp(a, -SecondStageRotationDelta, SecondStageRotationDelta);
}

void Pendulum::SetPendulum(float angle)
{
    if (engine::Transform* t = FromTransform.Get())
        t->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void Pendulum::OnPointerDown(engine::PointerEventData&)
{
    // A new reference, so moving the finger between two presses adds no spin. In stage two the
    // field holds the amplitude and must be left alone.
    if (!_firstCompleted)
        _lastRotation = DiscAngle();
    _down = true;
}

void Pendulum::OnPointerUp(engine::PointerEventData&)
{
    _down = false;
    if (!_firstCompleted)
        return;
    float a = PullAngle();
    _currentProgress = 0.0f;
    _progressDirection = 1.0f;
    _currentDirection = engine::Mathf::Sign(a);
    // Size and side are kept apart: a release at -20 stores amplitude 20 and direction -1. The
    // swing continues from the pulled angle if PendCurve is 1 at progress 0.
    _lastRotation = std::fabs(a);
    SetPendulum(a);
}

void Pendulum::Update()
{
    if (_closing)
        return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Close();
    if (engine::Transform* disc = Transform.Get())
    {
        engine::Vector3 e = disc->localEulerAngles();
        // SpinStep no longer runs in stage two, so the disc keeps turning at the speed it had when
        // stage one ended.
        disc->SetLocalEulerAngles({e.x, e.y, e.z + _firstStageCurrentRotation});
    }
    if (!_firstCompleted)
        SpinStep();
    else if (_down)
    {
        float a = PullAngle();
        SetPendulum(a);
        // The check also runs during a pull, so the second timer grows or drains while the
        // pendulum is held.
        InStep(a);
    }
    else
    {
        SwingStep();
    }
}

void Pendulum::SpinStep()
{
    const float dt = engine::Time::deltaTime();
    const float friction = FirstStageMinus * dt;
    float& spin = _firstStageCurrentRotation;
    if (_down)
    {
        float angle = DiscAngle();
        float d = angle - _lastRotation;
        // The angle wraps once a turn; that jump is no movement.
        if (std::fabs(d) > 300.0f)
            d = 0.0f;
        _lastRotation = angle;
        // Friction pulls the spin towards 0 while the finger's movement adds to it: at the default
        // multiplier of 0.05, a move of 20 degrees adds 1. Circling the other way first brakes the
        // disc, then spins it in reverse.
        spin = engine::Mathf::Clamp(spin + (spin > 0.0f ? -friction : friction) + d * FirstStageAddMultiplier, -SpinClamp,
                                    SpinClamp);
    }
    else if (spin != 0.0f)
    {
        spin += spin > 0.0f ? -friction : friction;
    }
    float e;
    // Less than one friction step is left, and another step would carry the spin past 0. The error
    // is set to the whole target, so a resting disc does not count as on speed while the target
    // exceeds the tolerance.
    if (std::fabs(spin) < friction)
    {
        spin = 0.0f;
        e = FirstStageRotationTarget;
    }
    else
    {
        // Error against the target on the spin's own side. With the defaults 3.8 and 0.5, a spin
        // of -3.5 gives 0.3 and counts, while 3.2 gives -0.6 and does not.
        e = spin > 0.0f ? spin - FirstStageRotationTarget : spin + FirstStageRotationTarget;
    }
    if (std::fabs(e) < FirstStageRotationTargetDelta)
    {
        _firstStageTime += dt;
        if (_firstStageTime > FirstStageRotationTargetTime)
        {
            _firstCompleted = true;
            // Otherwise the press that spun the disc would be taken as a pull in the next Update.
            _down = false;
            for (auto& p : Pupils)
                if (p)
                    p->FinishFirst();
            if (engine::GameObject* o = ToEnable.Get())
                o->SetActive(true);
            // Leaves before FirstSetup, so FinishFirst is the last call the pupils get from this
            // stage.
            return;
        }
    }
    else
    {
        // Drains as fast as it grows: 1.5 seconds on speed and then 0.5 off leave 1.0.
        _firstStageTime = std::max(_firstStageTime - dt, 0.0f);
    }
    // A target time of 0 counts as full progress, which avoids dividing by zero.
    for (auto& p : Pupils)
        if (p)
            p->FirstSetup(FirstStageRotationTargetTime > 0.0f ? _firstStageTime / FirstStageRotationTargetTime : 1.0f);
}

void Pendulum::SwingStep()
{
    // Progress runs from 0 to 1 and back in two seconds. The side changes only at 1, so a full
    // swing to both sides takes four seconds, and it passes that point without a jump only if
    // PendCurve is 0 there.
    _currentProgress += engine::Time::deltaTime() * _progressDirection;
    if (_progressDirection > 0.0f && _currentProgress > 1.0f)
    {
        _currentDirection = -_currentDirection;
        _currentProgress = 1.0f;
        _progressDirection = -1.0f;
    }
    else if (_progressDirection < 0.0f && _currentProgress < 0.0f)
    {
        _currentProgress = 0.0f;
        _progressDirection = 1.0f;
    }
    float angle = engine::Mathf::Lerp(0.0f, _lastRotation, PendCurve.Evaluate(_currentProgress)) * _currentDirection;
    SetPendulum(angle);
    InStep(angle);
}

void Pendulum::InStep(float angle)
{
    float b = 0.0f;
    if (engine::SkeletonComponent* ghost = GhostAnimator.Get(); ghost && ghost->GetSkeleton())
        if (engine::Slot* slot = ghost->GetSkeleton()->FindSlot("bg_1"))
            b = slot->GetBone().rotation;
    const float dt = engine::Time::deltaTime();
    // With the bone at 22, CorrentAngleDelta at 10 and the pendulum at 10, the difference is 2 and
    // the time counts. Without a ghost or its slot, the bone angle is taken as 0.
    if (std::fabs(b - CorrentAngleDelta - angle) < StepTolerance)
        _secondCorrectTime += dt;
    else
        _secondCorrectTime = std::max(_secondCorrectTime - dt, 0.0f);
    for (auto& p : Pupils)
        if (p)
            p->SecondSetup(SecondStageTargetTime > 0.0f ? _secondCorrectTime / SecondStageTargetTime : 1.0f);
    if (_secondCorrectTime > SecondStageTargetTime)
        StartRoutine("Closing", CloseRoutine(true));
}

void Pendulum::Close()
{
    if (!_closing)
        StartRoutine("Closing", CloseRoutine(false));
}

engine::Routine Pendulum::CloseRoutine(bool win)
{
    _closing = true;
    if (engine::Animator* a = Animator.Get())
        a->Play("Disable");
    // The panel's owner hears of the result only after this wait, which leaves the Disable
    // animation time to play.
    co_await engine::WaitForSeconds(0.9);
    if (location4::Cockroach* pirate = Cockroach.Get())
    {
        if (win)
            pirate->OnMinigameSovled();
        else
            pirate->CloseModal();
    }
}

} // namespace HypnosisMinigame
