/*
 * Moves a creature to and fro along a spline. Update advances CurrentI between 0 and 1 and stops
 * at either end; MoveWait then holds it there, and the turn animation, once complete, lets it walk
 * back. Two flags link these steps: _pause stops the movement, and _needTurn says that a turn must
 * come before the next walk. A tap's reaction freezes the movement through Usable, and its end
 * resumes whatever was due.
 */
#include "locations/location6/Compas.h"

#include "core/movement/BezierSpline.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(Compas, "InteractableObjects.Location6.Compas")
{
    builder.Field("Animator", &Compas::Animator).DontSave();
    builder.Field("soundHelper", &Compas::soundHelper).DontSave();
    builder.Field("CollectionPrefab", &Compas::CollectionPrefab).DontSave();
    builder.Field("ConnectedToSpline", &Compas::ConnectedToSpline).DontSave();
    builder.Field("CurrentI", &Compas::CurrentI).DontSave();
    builder.Field("RunSpeed", &Compas::RunSpeed).DontSave();
    builder.Field("SecondsBeforeMove", &Compas::SecondsBeforeMove).DontSave();
    builder.Field("Rotate", &Compas::Rotate).DontSave();
    builder.Field("ClickAnimation", &Compas::ClickAnimation).DontSave();
    builder.Field("ClickSound", &Compas::ClickSound).DontSave();
    builder.Private("_collected", &Compas::_collected);
    builder.Private("_pause", &Compas::_pause).DontSave();
    builder.Private("_needTurn", &Compas::_needTurn).DontSave();
}

namespace
{

constexpr const char* kTurn = "turn (WITHOUT ROOT)";

} // namespace

void Compas::Start()
{
    InteractableObjectMini::Start();
    Usable = true;
    ListenComplete(Animator.Get(), this, &Compas::OnComplete);
    Play(Animator.Get(), 0, "idle", true);
    Place();
    _pause = true;
    StartRoutine("MoveWait", MoveWait());
}

void Compas::OnEnable()
{
    // The move wait stopped with the object: it starts over.
    engine::SkeletonAnimation* a = Animator.Get();
    // _pause starts as false and is not saved, so an enable that comes before Start does nothing
    // here and the first wait is left to Start.
    if (_pause && a && a->GetAnimationState())
    {
        Play(a, 0, "idle", true);
        StartRoutine("MoveWait", MoveWait());
    }
}

void Compas::Place()
{
    if (BezierSpline* s = ConnectedToSpline.Get())
        GetTransform()->SetPosition(s->GetPoint(CurrentI));
}

engine::Routine Compas::MoveWait()
{
    co_await engine::WaitForSeconds(SecondsBeforeMove);
    // The wait ran out during a tap reaction, which must not be cut off. Setting _needTurn hands
    // the job to OnComplete: it plays the turn after the reaction, and the turn's end clears
    // _pause. Without it the creature would stay idle with no wait running.
    if (!Usable)
    {
        _needTurn = true;
        co_return;
    }
    if (_needTurn)
        Play(Animator.Get(), 0, kTurn, false);
    else
    {
        Play(Animator.Get(), 0, "walk", true);
        _pause = false;
    }
}

void Compas::Update()
{
    InteractableObjectMini::Update();
    if (_pause || !Usable)
        return;
    CurrentI += engine::Time::deltaTime() * RunSpeed;
    // The position is clamped to the end it passed and the speed changes sign: at 0.1 a step to
    // 1.002 becomes 1 with speed -0.1, so the next step leads back inside. At that speed a full
    // run takes ten seconds.
    if (CurrentI <= 0.0f || CurrentI >= 1.0f)
    {
        CurrentI = CurrentI <= 0.0f ? 0.0f : 1.0f;
        _pause = true;
        RunSpeed = -RunSpeed;
        Play(Animator.Get(), 0, "idle", false);
        _needTurn = true;
        StartRoutine("MoveWait", MoveWait());
    }
    Place();
}

void Compas::OnMouseClick()
{
    if (Blocked())
        return;
    if (!_collected && !CollectionPrefab.empty())
        CollectOnce(_collected, CollectionPrefab, "Compas");
    if (!Usable)
        return;
    Play(Animator.Get(), 0, ClickAnimation, false);
    Sound(soundHelper.Get(), ClickSound);
    Usable = false;
}

void Compas::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == ClickAnimation)
    {
        if (_needTurn)
            Play(Animator.Get(), 0, kTurn, false);
        else
            Play(Animator.Get(), 0, _pause ? "idle" : "walk", true);
        Usable = true;
    }
    else if (name == kTurn)
    {
        engine::Transform* t = GetTransform();
        engine::Vector3 s = t->localScale();
        // The sign of the x scale, read before the flip, tells the old facing. From x = 1 the
        // creature is tilted by -25 degrees and mirrored to -1; the next turn finds -1, removes
        // the tilt and restores 1.
        if (Rotate)
            t->SetLocalRotation(s.x < 0.0f ? engine::Quaternion::Identity() : engine::Quaternion::Euler(0, 0, -25.0f));
        t->SetLocalScale({-s.x, s.y, s.z});
        Play(Animator.Get(), 0, "walk", true);
        _pause = false;
        _needTurn = false;
    }
}

} // namespace location6
