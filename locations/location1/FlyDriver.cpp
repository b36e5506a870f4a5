/*
 * Carries a fly along a curve to the machine and seats it there. A tap, or Activate for most
 * indices, starts RootFollow, which flies the curve, reports to the machine and plays "landing";
 * when that animation completes, OnComplete hangs the fly on its branch. `Usable` gates taps,
 * `Active` chooses between a flight and a mere click reply, and `Arrive` stops further flights and
 * makes Start seat the fly directly.
 */
#include "locations/location1/FlyDriver.h"

#include <string>

#include "core/movement/BezierSpline.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/Muchocopter.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(FlyDriver, "InteractableObjects.Location1.FlyDriver")
{
    builder.Field("MoveSpeed", &FlyDriver::MoveSpeed).DontSave();
    builder.Field("ToZeroRotationSpeed", &FlyDriver::ToZeroRotationSpeed).DontSave();
    builder.Field("TargetRotation", &FlyDriver::TargetRotation).DontSave();
    builder.Field("Root", &FlyDriver::Root);
    builder.Field("Animator", &FlyDriver::Animator);
    builder.Field("Muchocopter", &FlyDriver::Muchocopter);
    builder.Field("Index", &FlyDriver::Index);
    builder.Field("FakeBody", &FlyDriver::FakeBody);
    builder.Private("_flying", &FlyDriver::_flying).DontSave();
    builder.Field("HeadFront", &FlyDriver::HeadFront).DontSave();
    builder.Private("_wasSet", &FlyDriver::_wasSet).DontSave();
    builder.Field("NeedIdleFromStart", &FlyDriver::NeedIdleFromStart).DontSave();
    // Saved, unlike `_flying`, and set at take-off: a game saved in mid-flight loads with the fly
    // already seated.
    builder.Field("Arrive", &FlyDriver::Arrive);
    builder.Method("Activate", &FlyDriver::Activate);
}

namespace
{
// Where each seated fly sits on its branch, by Index.
constexpr engine::Vector3 kSeats[4] = {
    {1.952797f, -0.3634882f, -0.01f},
    {1.395766f, 0.3578351f, -0.01f},
    {1.518446f, 0.3078945f, -0.01f},
    {1.708551f, -0.3942318f, -0.01f},
};
} // namespace

void FlyDriver::Awake()
{
    // Taken at creation: a fly may be activated and tapped before its first frame.
    Transform = GetTransform();
}

void FlyDriver::PlayRandomIdle()
{
    // Not looped: OnComplete draws the next idle when this one ends, which keeps the movements
    // varied.
    skeleton::Play(Animator.Get(), 0, "idle_" + std::to_string(engine::Random::Range(1, 4)), false);
}

void FlyDriver::ShowFakeBody(bool fake)
{
    skeleton::SlotAlpha(Animator.Get(), "body", fake ? 0.0f : 1.0f);
    if (engine::GameObject* b = FakeBody.Get())
        b->SetActive(fake);
}

void FlyDriver::SitOnBranch()
{
    // The index check guards the branch lookup below. A fly whose branch handle is empty is still
    // registered but keeps its parent.
    location1::Muchocopter* m = Muchocopter.Get();
    if (!m || !HasValidIndex())
        return;
    m->RegisterFly(Index);
    if (engine::Transform* branch = m->DriversBranches[static_cast<size_t>(Index)].Get())
        GetTransform()->SetParent(branch, true);
}

void FlyDriver::Start()
{
    InteractableObject::Start();
    if (!HasValidIndex())
        engine::Log::Warning(engine::Str("FlyDriver ", Name(), ": index ", Index, " names no branch of the machine"));
    if (!Arrive)
    {
        if (NeedIdleFromStart)
        {
            PlayRandomIdle();
            // Starts each fly a different time into its idle, for example 2 seconds for index 2,
            // so that they don't move in step.
            if (engine::SkeletonAnimation* a = Animator.Get(); a && a->IsValid())
                a->Advance(static_cast<float>(Index));
        }
        ListenComplete(Animator.Get(), this, &FlyDriver::OnComplete);
        if (HeadFront)
            ShowFakeBody(true);
        return;
    }
    engine::Vector3 e = GetTransform()->eulerAngles();
    GetTransform()->SetEulerAngles({e.x, e.y, TargetRotation});
    PlayRandomIdle();
    SitOnBranch();
    ShowFakeBody(true);
    // The seats are local to the branch, so this has to follow SitOnBranch, which keeps the world
    // position when it changes the parent.
    if (HasValidIndex())
        GetTransform()->SetLocalPosition(kSeats[Index]);
    Usable = false;
}

void FlyDriver::OnEnable()
{
    InteractableObject::OnEnable();
    // `_wasSet` limits the jump to the curve's start to the first enabling; switching the object
    // off and on later would otherwise pull the fly back there.
    if (NeedIdleFromStart || _wasSet)
        return;
    _wasSet = true;
    if (BezierSpline* root = Root.Get())
        GetTransform()->SetPosition(root->GetPoint(0.0f));
}

void FlyDriver::Activate()
{
    if (Arrive)
        return;
    Active = true;
    Usable = true;
    // The fly with index 1 becomes ready but waits for a tap of its own; the others take off at
    // once.
    if (Index != 1)
        OnMouseClick();
}

void FlyDriver::OnMouseClick()
{
    if (Arrive || !Usable)
        return;
    if (Active)
        StartRoutine("RootFollow", RootFollow());
    else
        skeleton::Play(Animator.Get(), 1, "click", false);
    // A click reply gives this back in OnComplete. A flight leaves it off, which holds off a
    // second tap until RootFollow has set `Arrive`.
    Usable = false;
}

void FlyDriver::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    if (name.find("idle") != std::string::npos)
    {
        // In flight no new idle may start, as it would replace "free_flight" on the same track.
        if (!_flying)
            PlayRandomIdle();
    }
    else if (name == "click")
    {
        // The click ran on track 1 above the idle on track 0; clearing it lets the idle show alone
        // again.
        skeleton::ClearTrack(Animator.Get(), 1);
        Usable = true;
    }
    else if (name == "landing")
    {
        PlayRandomIdle();
        SitOnBranch();
    }
}

engine::Routine FlyDriver::RootFollow()
{
    _flying = true;
    GetTransform()->SetParent(nullptr, true);
    if (auto* c = GetComponent<engine::Collider2D>())
        engine::Engine::Destroy(c);
    co_await engine::WaitForEndOfFrame();
    Arrive = true;
    float startAngle = GetTransform()->localEulerAngles().z;
    // Brings the angle into -180 to 180 so the turn goes the short way: 350 becomes -10, and a
    // target of 0 is then 10 degrees off instead of 350.
    if (startAngle > 180.0f)
        startAngle -= 360.0f;
    float t = 0.0f;
    skeleton::Play(Animator.Get(), 0, "free_flight", true);
    ShowFakeBody(false);
    co_await engine::WaitForEndOfFrame();
    while (true)
    {
        // `t` is the share of the curve flown, so a MoveSpeed of 0.5 takes two seconds. With the
        // default ToZeroRotationSpeed of 2, the target angle is reached at t = 0.5.
        t += engine::Time::deltaTime() * MoveSpeed;
        engine::Vector3 e = GetTransform()->localEulerAngles();
        GetTransform()->SetLocalEulerAngles({e.x, e.y, engine::Mathf::Lerp(startAngle, TargetRotation, t * ToZeroRotationSpeed)});
        // A long frame may overshoot, say 0.98 + 0.05; the clamp makes the last point exactly the
        // curve's end.
        t = t > 1.0f ? 1.0f : t;
        if (BezierSpline* root = Root.Get())
        {
            engine::Vector3 p = root->GetPoint(t);
            // The fly keeps its own depth; the curve steers x and y alone.
            GetTransform()->SetPosition({p.x, p.y, GetTransform()->position().z});
        }
        if (t >= 1.0f)
            break;
        co_await engine::WaitForEndOfFrame();
    }
    location1::Muchocopter* m = Muchocopter.Get();
    if (m && HasValidIndex())
        m->OnFlyOn(Index);
    ShowFakeBody(true);
    StartRoutine("ZSetter", ZSetter());
    // Held by the machine itself during the landing, so it follows any movement; the branch takes
    // over once "landing" completes.
    if (m)
        GetTransform()->SetParent(m->GetTransform(), true);
    skeleton::Play(Animator.Get(), 0, "landing", false);
}

engine::Routine FlyDriver::ZSetter()
{
    co_await engine::WaitForSeconds(1.5);
    ShowFakeBody(true);
    engine::Vector3 p = GetTransform()->localPosition();
    // The same local depth as in `kSeats`, so a fly that has just landed matches one seated by
    // Start.
    GetTransform()->SetLocalPosition({p.x, p.y, -0.01f});
    _flying = false;
}

} // namespace location1
