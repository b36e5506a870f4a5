/*
 * Runs a box that stirs at random intervals until its fly is let out. A tap before the leaves are
 * open plays a peek and leaves the box as it was; a later one sets `WasActivated`, holds the
 * player in a short cutscene and plays the flight out, whose completion wakes the real fly and
 * activates it. `_animating` keeps taps and knocks out of a running peek, and clearing `Usable`
 * ends the knocking loop.
 */
#include "locations/location1/FlyDriverBox.h"

#include "core/character/PlayerCharacter.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/FlyDriver.h"
#include "locations/location1/LeavesMachine.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(FlyDriverBox, "InteractableObjects.Location1.FlyDriverBox")
{
    builder.Field("AnimatorBox", &FlyDriverBox::AnimatorBox);
    builder.Field("AnimatorFly", &FlyDriverBox::AnimatorFly);
    builder.Field("LeavesMachine", &FlyDriverBox::LeavesMachine);
    builder.Private("_animating", &FlyDriverBox::_animating);
    builder.Field("DriverToActivate", &FlyDriverBox::DriverToActivate);
    builder.Field("WasActivated", &FlyDriverBox::WasActivated);
    builder.Private("_started", &FlyDriverBox::_started).DontSave();
}

void FlyDriverBox::StartKnocking()
{
    // Start and OnEnable both come here; without the stop, a second enabling could leave two loops
    // knocking at once.
    StopRoutine("Show");
    StartRoutine("Show", Show());
    skeleton::Play(AnimatorBox.Get(), 0, "idle", false);
    skeleton::Play(AnimatorFly.Get(), 0, "empty", false);
}

void FlyDriverBox::Start()
{
    InteractableObject::Start();
    if (WasActivated)
    {
        Usable = false;
        return;
    }
    _started = true;
    StartKnocking();
    ListenComplete(AnimatorBox.Get(), this, &FlyDriverBox::OnBoxComplete);
    ListenComplete(AnimatorFly.Get(), this, &FlyDriverBox::OnFlyComplete);
}

void FlyDriverBox::OnEnable()
{
    InteractableObject::OnEnable();
    // The first enabling comes before Start, which begins the knocking itself once its own setup
    // is done.
    if (!_started)
        return;
    if (WasActivated)
        Usable = false;
    else
        StartKnocking();
}

engine::Routine FlyDriverBox::Show()
{
    float t = 0.0f;
    float r = engine::Random::Range(5.0f, 7.0f);
    int counter = 0;
    while (Usable)
    {
        t += engine::Time::deltaTime();
        // Time runs on during a peek, so a knock that falls due then follows as soon as the peek
        // ends. The counter alternates the two: shaking at 0, knocking at 1, shaking at 2.
        if (t > r && !_animating)
        {
            skeleton::Play(AnimatorBox.Get(), 0, counter % 2 == 0 ? "shaking" : "knocking", false);
            ++counter;
            t = 0.0f;
            r = engine::Random::Range(4.0f, 6.0f);
        }
        co_await engine::NextFrame();
    }
}

void FlyDriverBox::OnBoxComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    const std::string& name = entry->AnimationName();
    // Both return to idle, while the end of a peek just frees the box for taps and knocks again.
    if (name == "knocking" || name == "shaking")
        skeleton::Play(AnimatorBox.Get(), 0, "idle", false);
    else if (name == "opening_closing")
        _animating = false;
}

void FlyDriverBox::OnMouseClick()
{
    if (!Usable || _animating)
        return;
    Active = LeavesMachine.Get() && LeavesMachine->AllLeavesOpened;
    if (!Active)
    {
        _animating = true;
        skeleton::Play(AnimatorBox.Get(), 0, "opening_closing", false);
        skeleton::Play(AnimatorFly.Get(), 0, "show up", false);
        return;
    }
    WasActivated = true;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        // The end time is written before the transition, so it is in place when the cutscene state
        // begins.
        p->TimeForCutsceneToComplete = engine::Time::time() + 10.0f;
        p->SetTransition(Transition::PlayerMiniCutscene);
    }
    // Stops Show at its next check, before another shake could replace the "opening" started
    // below.
    Usable = false;
    skeleton::Play(AnimatorFly.Get(), 0, "flight_out", false);
    skeleton::Play(AnimatorBox.Get(), 0, "opening", false);
    StartRoutine("ComeBack", ComeBack());
}

engine::Routine FlyDriverBox::ComeBack()
{
    co_await engine::WaitForSeconds(0.5);
    if (engine::SkeletonAnimation* fly = AnimatorFly.Get())
        fly->GetTransform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
}

void FlyDriverBox::OnFlyComplete(engine::TrackEntry* entry)
{
    // "show up" and "empty" finish on this skeleton too and must not release the fly.
    if (!entry || entry->AnimationName() != "flight_out")
        return;
    skeleton::Play(AnimatorFly.Get(), 0, "empty", false);
    skeleton::Play(AnimatorBox.Get(), 0, "opened", false);
    if (FlyDriver* fly = DriverToActivate.Get())
    {
        // Switched on before Activate, which may start the flight routine at once; enabling also
        // lets the fly take its place at the curve's start.
        fly->GetGameObject()->SetActive(true);
        fly->Activate();
    }
}

} // namespace location1
