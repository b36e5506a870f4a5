/*
 * Brings a creature along its spline to the gun, attaches it there and tells the gun which part
 * has arrived. Enabling the component starts the walk, directly or after a wait, and the walk ends
 * by disabling the component, which runs OnDisable and repeats the final placement. LoadOnCopter
 * reaches the attached state without walking. Index decides both the report to the gun and the way
 * a restore places the creature.
 */
#include "locations/location1_double_prime/Connecter.h"

#include "core/audio/SoundHelperObject.h"
#include "core/movement/BezierSpline.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/PlateMover.h"
#include "locations/location1_double_prime/RadioGun.h"

namespace location1pp
{

ENGINE_DEFINE_CLASS(Connecter, "Location1__.Connecter")
{
    builder.Field("Spline", &Connecter::Spline).DontSave();
    builder.Field("Animator", &Connecter::Animator).DontSave();
    builder.Field("RadioGun", &Connecter::RadioGun).DontSave();
    builder.Field("PosOnCopter", &Connecter::PosOnCopter).DontSave();
    builder.Field("PlateMover", &Connecter::PlateMover).DontSave();
    builder.Field("Root", &Connecter::Root).DontSave();
    builder.Field("ResetToLocal", &Connecter::ResetToLocal);
    builder.Field("WaitForOthers", &Connecter::WaitForOthers);
    builder.Field("Index", &Connecter::Index);
    builder.Field("AttachAnimation", &Connecter::AttachAnimation);
    builder.Field("WalkAnimation", &Connecter::WalkAnimation);
    builder.Field("IdleAnimation", &Connecter::IdleAnimation);
    builder.Field("OnLoad", &Connecter::OnLoad);
    builder.Field("SoundHelper", &Connecter::SoundHelper).DontSave();
}

void Connecter::OnEnable()
{
    // With OnLoad set neither routine starts, which leaves the placement to LoadOnCopter.
    if (OnLoad)
        return;
    if (WaitForOthers)
        StartRoutine("walk", WaitRoutine());
    else
        StartRoutine("walk", WalkInRoutine());
}

engine::Routine Connecter::WaitRoutine()
{
    co_await engine::NextFrame();
    Anim(Animator.Get(), 0, WalkAnimation, true, 0.0f);
    // The gun is looked up again on each poll, and a missing gun counts as not ready, so the
    // creature goes on waiting.
    auto bothIn = [this] {
        const location1pp::RadioGun* gun = RadioGun.Get();
        return gun && gun->AmplifierIn() && gun->RadioIn();
    };
    co_await engine::WaitUntil(bothIn);
    co_await engine::WaitForSeconds(1.0);
    StartRoutine("walk", WalkInRoutine());
}

engine::Routine Connecter::WalkInRoutine()
{
    co_await engine::NextFrame();
    if (const BezierSpline* spline = Spline.Get())
    {
        Anim(Animator.Get(), 0, WalkAnimation, true);
        // Progress falls from 1 to 0 at half a unit per second, so the walk takes about two
        // seconds whatever the spline's length, and the spline is travelled from its end to its
        // start.
        float progress = 1.0f;
        while (progress > 0.0f)
        {
            progress -= engine::Time::deltaTime() * 0.5f;
            // The spline may vanish between frames, so the handle is read again; without it the
            // creature stands still while progress runs on.
            if ((spline = Spline.Get()))
                GetTransform()->SetPosition(spline->GetPoint(progress));
            // No frame is spent after the last step, so the attach animation starts in the frame
            // that reaches the gun.
            if (progress > 0.0f)
                co_await engine::NextFrame();
        }
    }
    Anim(Animator.Get(), 0, AttachAnimation, false, 0.0f);
    Sfx(SoundHelper.Get(), "attach");
    co_await engine::NextFrame();

    // Set before the reparenting below, so PosOnCopter is measured against the parent the creature
    // walked under, not against Root.
    GetTransform()->SetLocalPosition(PosOnCopter);
    if (location1pp::RadioGun* gun = RadioGun.Get())
    {
        // Reported as the attach animation begins, not when it ends. An Index outside 0 to 2
        // reports nothing.
        if (Index == 2)
            gun->InsertPlate();
        else if (Index == 1)
            gun->InsertCable();
        else if (Index == 0)
            gun->InsertAmplifier();
    }
    // Track 0 holds the attach animation at this point, so this waits out its length, or zero
    // seconds without a skeleton.
    co_await engine::WaitForSeconds(AnimLength(Animator.Get()));

    Anim(Animator.Get(), 0, IdleAnimation, true, 0.0f);
    GetTransform()->SetParent(Root.Get(), true);
    if (ResetToLocal)
        ResetLocal();
    if (PlateMover)
    {
        co_await engine::NextFrame();
        if (location1pp::PlateMover* mover = PlateMover.Get())
            mover->Connect();
    }
    // This triggers OnDisable, so Connect and the move to Root can run a second time for the same
    // walk and must tolerate it.
    SetEnabled(false);
}

void Connecter::ResetLocal()
{
    GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
}

void Connecter::Settle()
{
    Anim(Animator.Get(), 0, IdleAnimation, true, 0.0f);
    GetTransform()->SetParent(Root.Get(), true);
}

void Connecter::OnDisable()
{
    if (location1pp::PlateMover* mover = PlateMover.Get())
        mover->Connect();
    else if (ResetToLocal)
        ResetLocal();
    // A creature that waits for the others is not moved to Root or set idle here.
    if (!WaitForOthers)
        Settle();
}

void Connecter::LoadOnCopter()
{
    if (Index == 0)
    {
        GetTransform()->SetParent(Root.Get(), true);
        // Comes after the reparenting, so the zero offset is relative to Root. The cable below
        // does the reverse, because PosOnCopter belongs to the old parent.
        ResetLocal();
        SetEnabled(false);
        Anim(Animator.Get(), 0, IdleAnimation, true, 0.0f);
        return;
    }
    if (Index == 1)
    {
        GetTransform()->SetLocalPosition(PosOnCopter);
        GetTransform()->SetParent(Root.Get(), true);
    }
    else
    {
        GetTransform()->SetParent(Root.Get(), true);
        if (location1pp::PlateMover* mover = PlateMover.Get())
            mover->Connect();
    }
    Anim(Animator.Get(), 0, IdleAnimation, true, 0.0f);
    SetEnabled(false);
}

} // namespace location1pp
