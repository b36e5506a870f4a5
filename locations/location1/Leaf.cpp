/*
 * Turns pointer movement round the pivot into rotation and settles the leaf open or shut when it
 * is let go. A press records the pointer's angle, Update adds the change since the last frame, and
 * release starts a wobble, a spring forward or a spring back as a routine. Opening by drag and by
 * spring both end in Open, which sets Unlocked and reports Index to the machine. Angles are read
 * in [0, 360) but may be set with a sign, so small helpers convert between the two; the open pose
 * is RorationSign * AngleDelta throughout.
 */
#include "locations/location1/Leaf.h"

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/object/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1/LeavesMachine.h"
#include "locations/location1/Monument.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Leaf, "InteractableObjects.Location1.Leaf")
{
    builder.Field("CursorHelper", &Leaf::CursorHelper);
    builder.Field("LeavesMachine", &Leaf::LeavesMachine);
    builder.Field("Camera", &Leaf::Camera);
    builder.Field("RorationSign", &Leaf::RorationSign);
    builder.Field("AngleDelta", &Leaf::AngleDelta);
    builder.Field("RotationSpeed", &Leaf::RotationSpeed);
    builder.Field("RotationSpeedCurve", &Leaf::RotationSpeedCurve).DontSave();
    builder.Private("_lastMousePosition", &Leaf::_lastMousePosition).DontSave();
    builder.Private("_lastAngle", &Leaf::_lastAngle);
    builder.Field("Unlocked", &Leaf::Unlocked);
    builder.Field("Index", &Leaf::Index);
    builder.Field("Monument", &Leaf::Monument);
    builder.Field("SoundHelper", &Leaf::SoundHelper);
    builder.Field("DeltaToSound", &Leaf::DeltaToSound);
    builder.Field("InitialLockTime", &Leaf::InitialLockTime);
    builder.Field("LockCurve", &Leaf::LockCurve).DontSave();
    builder.Private("_lastSoundD", &Leaf::_lastSoundD);
    builder.Private("_dragging", &Leaf::_dragging);
    builder.Private("_initialRot", &Leaf::_initialRot);
    builder.Private("_mousePosOnDown", &Leaf::_mousePosOnDown).DontSave();
    builder.Private("_toBackSign", &Leaf::_toBackSign);
    builder.Private("_clickEffect", &Leaf::_clickEffect).DontSave();
    builder.Private("_jumping", &Leaf::_jumping);
}

namespace
{
// fmod keeps the sign of its input, so -90 needs 360 added to become 270. A tiny negative value
// plus 360 can round to exactly 360, which the last step turns into 0.
float Normalised(float angle)
{
    float r = std::fmod(angle, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    return r >= 360.0f ? r - 360.0f : r;
}
// Degrees from closed whichever way the leaf turned: 90 and 270 both give 90, where Signed gives
// 90 and -90.
float DistanceFromRest(float angle) { return angle <= 180.0f ? angle : 360.0f - angle; }
float Signed(float angle) { return angle <= 180.0f ? angle : angle - 360.0f; }
// Tells the two halves of the circle apart: 270 gives 1, while 90 and the closed angle 0 give -1.
float Side(float angle) { return angle >= 180.0f ? 1.0f : -1.0f; }
bool IsIndexOne(const Leaf& leaf) { return leaf.Index == 1; }
} // namespace

float Leaf::Angle() const { return Normalised(GetTransform()->localEulerAngles().z); }

void Leaf::SetAngle(float angle)
{
    engine::Vector3 e = GetTransform()->localEulerAngles();
    GetTransform()->SetLocalEulerAngles({e.x, e.y, angle});
}

void Leaf::Start()
{
    InteractableObject::Start();
    _initialRot = 0.0f;
    location1::LeavesMachine* machine = LeavesMachine.Get();
    if (machine && !machine->HasLeaf(Index))
    {
        engine::Log::Warning(engine::Str("Leaf ", Name(), ": index ", Index, " has no entry in the machine's leaves"));
        // Such a leaf can still open, but Open then skips the report to the machine.
        _badIndex = true;
    }
    if (Unlocked)
    {
        SetAngle(RorationSign * AngleDelta);
        if (IsIndexOne(*this))
            if (auto* c = GetComponent<engine::Collider2D>())
                c->SetEnabled(false);
        return;
    }
    SetAngle(0.0f);
    // The closing sequence plays only while the machine is inactive or not set; otherwise the leaf
    // simply starts closed.
    if (!machine || !machine->Active)
        StartRoutine("InitialLockDown", InitialLockDown());
}

void Leaf::OnEnable()
{
    InteractableObject::OnEnable();
    if (Unlocked)
        SetAngle(RorationSign * AngleDelta);
}

// Ends a drag under way and shuts the leaf; OnEnable turns an unlocked one back to its full angle.
void Leaf::OnDisable()
{
    InteractableObject::OnDisable();
    _dragging = false;
    SetAngle(0.0f);
}

// Holds the leaf open for 4 seconds, closes it along LockCurve, then wobbles it. The unclamped
// lerp lets the curve carry the leaf past closed. The last step can evaluate the curve slightly
// beyond 1, as with 0.41 / 0.4.
engine::Routine Leaf::InitialLockDown()
{
    SetAngle(AngleDelta * RorationSign);
    co_await engine::WaitForSeconds(4.0);
    float t = 0.0f;
    while (t < InitialLockTime)
    {
        co_await engine::WaitForEndOfFrame();
        t += engine::Time::deltaTime();
        SetAngle(engine::Mathf::LerpUnclamped(RorationSign * AngleDelta, _initialRot, LockCurve.Evaluate(t / InitialLockTime)));
    }
    StartRoutine("ClickEffect", ClickEffect());
}

// A missing input controller or player does not freeze the leaf.
bool Leaf::Frozen() const
{
    InputController* input = InputController::Instance();
    PlayerCharacter* p = PlayerCharacter::Instance();
    return (input && input->Blocked) || (p && p->CurrentStateID() == StateID::PlayerCutscene);
}

engine::Vector3 Leaf::PointerWorld() const { return Utils::GetMousePositionDueToCamera(Camera.Get()); }

float Leaf::PointerAngle(engine::Vector3 pointer) const
{
    engine::Vector3 from = GetTransform()->position();
    // Counter-clockwise from the screen's up direction.
    return engine::Vector2::SignedAngle({0.0f, 1.0f}, {pointer.x - from.x, pointer.y - from.y});
}

void Leaf::SetMonumentCollider(bool enabled) const
{
    if (location1::Monument* m = Monument.Get())
        if (auto* c = m->GetComponent<engine::Collider2D>(); c && !c->IsDestroyPending())
            c->SetEnabled(enabled);
}

void Leaf::Sound(const char* name) const
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void Leaf::OnMouseDown()
{
    if (Frozen())
        return;
    if (Active && !Unlocked)
    {
        // The wobble sets the angle every frame and would fight the drag. Stopping the routine
        // skips its last statement, so the flag is cleared here.
        if (_clickEffect)
        {
            StopRoutine("ClickEffect");
            SetAngle(_initialRot);
            _clickEffect = false;
        }
        _lastMousePosition = PointerWorld();
        _mousePosOnDown = _lastMousePosition;
        _lastAngle = PointerAngle(_lastMousePosition);
        _dragging = true;
        // The monument's collider stays off until the pointer leaves the leaf; releasing the
        // button does not restore it.
        SetMonumentCollider(false);
        _toBackSign = Side(Angle());
        return;
    }
    // A leaf that is inactive or already open answers with a player animation instead, and only
    // from the idle state.
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->CurrentStateID() == StateID::PlayerIdle)
        p->AnimationCall.Invoke("false", true, 0.0f);
}

void Leaf::Update()
{
    InteractableObject::Update();
    if (Frozen())
        return;
    if (!_dragging)
    {
        if (!_jumping && Unlocked)
            SetAngle(RorationSign * AngleDelta);
        return;
    }
    _lastMousePosition = PointerWorld();
    float a = PointerAngle(_lastMousePosition);
    // Applying only the change keeps the leaf from jumping to the pointer when grabbed. Crossing
    // the 180 degree seam works out too: from 179 to -179 gives -358, and a leaf at 90 then reads
    // back as 92.
    float d = a - _lastAngle;
    _lastSoundD += std::fabs(d);
    // Counts degrees moved in either direction. With a threshold of 2, steps of 0.8 play the sound
    // on the third frame, at 2.4.
    if (_lastSoundD > DeltaToSound)
    {
        _lastSoundD = 0.0f;
        Sound("move");
    }
    SetAngle(Angle() + d);
    if (DistanceFromRest(Angle()) >= AngleDelta)
    {
        // At rest before the machine hears of it, so a checkpoint taken then holds the open pose.
        _dragging = false;
        SetAngle(AngleDelta * RorationSign);
        Open();
    }
    // Catches a turn the wrong way. With RorationSign 1, a press at 0 stores -1, so angles below
    // 180 pass and 350 does not.
    if (Side(Angle()) != RorationSign * _toBackSign)
    {
        // This leaf may open either way: flipping the sign makes the new side the right one and
        // also decides its open pose. Other leaves stop at closed.
        if (Index == 2)
            RorationSign = -RorationSign;
        else
            SetAngle(0.0f);
    }
    _lastAngle = a;
}

void Leaf::Open()
{
    // Set before the machine is told, because OnLeafOpened starts a save check that should find
    // this leaf open.
    Unlocked = true;
    Sound("fix");
    if (location1::LeavesMachine* m = LeavesMachine.Get(); m && !_badIndex)
        m->OnLeafOpened(Index);
    if (IsIndexOne(*this))
        if (auto* c = GetComponent<engine::Collider2D>())
            c->SetEnabled(false);
}

void Leaf::OnMouseUp()
{
    // Cleared before the early return, so a release during a cutscene still ends the drag.
    _dragging = false;
    if (Unlocked || Frozen())
        return;
    engine::Vector3 pointer = PointerWorld();
    if ((pointer - _mousePosOnDown).Magnitude() < 0.1f)
    {
        StartRoutine("ClickEffect", ClickEffect());
        return;
    }
    // With AngleDelta 90 the limit is 45: a leaf at 300 counts as -60 and springs open, one at 330
    // counts as -30 and falls back.
    if (std::fabs(Signed(Angle())) > std::fabs(AngleDelta) * 0.5f)
        StartRoutine("JumpForward", JumpForward());
    else
        StartRoutine("JumpBack", JumpBack());
}

void Leaf::OnMouseExit() { SetMonumentCollider(true); }

// Steps towards the open angle once a frame, and snaps to it when the next step would reach it or
// the leaf has changed sides.
engine::Routine Leaf::JumpForward()
{
    _jumping = true;
    float s0 = Side(Angle());
    while (Angle() > 1.0f)
    {
        float angle = Angle();
        // The curve is read by the share of the way open, 60 of 90 degrees being 0.67. It must not
        // be 0 on the way, or the leaf would stay put and the loop would not end.
        float k = RotationSpeedCurve.Evaluate(engine::Mathf::InverseLerp(0.0f, std::fabs(AngleDelta), DistanceFromRest(angle)));
        float candidate = Normalised(angle + k * RorationSign * engine::Time::deltaTime() * RotationSpeed * 2.0f);
        if (DistanceFromRest(candidate) < AngleDelta && Side(angle) == s0)
        {
            SetAngle(candidate);
            co_await engine::WaitForEndOfFrame();
            continue;
        }
        SetAngle(RorationSign * AngleDelta);
        Open();
        if (IsIndexOne(*this))
            if (engine::Transform* helper = CursorHelper.Get())
                helper->GetGameObject()->SetActive(false);
        break;
    }
    _jumping = false;
}

engine::Routine Leaf::JumpBack()
{
    if (Angle() < 1.0f)
        co_return;
    float s = Side(Angle());
    while (Angle() > 1.0f)
    {
        float angle = Angle();
        float k = RotationSpeedCurve.Evaluate(engine::Mathf::InverseLerp(0.0f, std::fabs(AngleDelta), DistanceFromRest(angle)));
        float candidate = Normalised(angle - k * RorationSign * engine::Time::deltaTime() * RotationSpeed * 2.0f);
        // A step past closed wraps round, from 0.5 below zero to 359.5 for example, so a change of
        // side means the leaf has arrived. One that lands at 1 degree or less ends the loop
        // without this snap.
        if (Side(candidate) != s)
        {
            SetAngle(0.0f);
            co_return;
        }
        SetAngle(candidate);
        co_await engine::WaitForEndOfFrame();
    }
}

engine::Routine Leaf::ClickEffect()
{
    _clickEffect = true;
    float b = Index == 3 ? -1.6f : _initialRot;
    Sound("click");
    const float phase = 1.0f / 30.0f;
    // Five swings of at least 1/30 second each, shrinking round the rest angle b. For Index 3 they
    // run -1.6, -3.12, -0.74, -2.12, -1.15 and back to -1.6.
    const float steps[6] = {b, b - 1.52f, b + 0.86f, b - 0.52f, b + 0.45f, b};
    for (int i = 0; i < 5; ++i)
    {
        float t = 0.0f;
        while (t < phase)
        {
            co_await engine::WaitForEndOfFrame();
            t += engine::Time::deltaTime();
            SetAngle(engine::Mathf::Lerp(steps[i], steps[i + 1], t / phase));
        }
    }
    _clickEffect = false;
}

} // namespace location1
