/*
 * Runs a one-time sequence over two skeletons, its own Animator and the monster's AnimatorMonster.
 * A click starts animations on both, the end of "flew_out" reaches OnComplete, and that wakes the
 * fly and starts the Act routine, which ramps its speed. DriverFlew records that the sequence has
 * begun, so Start can put the scene straight into its finished look.
 */
#include "locations/location1/ManyEyedMonsterMouse.h"

#include "core/character/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/FlyDriver.h"
#include "locations/location1/LeavesMachine.h"
#include "locations/location1/ManyEyedMonster.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(ManyEyedMonsterMouse, "InteractableObjects.Location1.ManyEyedMonsterMouse")
{
    builder.Field("Animator", &ManyEyedMonsterMouse::Animator);
    builder.Field("LeavesMachine", &ManyEyedMonsterMouse::LeavesMachine);
    builder.Field("ManyEyedMonster", &ManyEyedMonsterMouse::ManyEyedMonster);
    builder.Field("FlyDriver", &ManyEyedMonsterMouse::FlyDriver);
    builder.Field("RootBone", &ManyEyedMonsterMouse::RootBone);
    builder.Field("DriverFlew", &ManyEyedMonsterMouse::DriverFlew);
}

engine::SkeletonAnimation* ManyEyedMonsterMouse::Creature() const
{
    // Null when the monster handle is empty or its animator is, so the skeleton helpers can be
    // handed a null pointer.
    return ManyEyedMonster.Get() ? ManyEyedMonster->AnimatorMonster.Get() : nullptr;
}

void ManyEyedMonsterMouse::Start()
{
    InteractableObject::Start();
    ListenComplete(Animator.Get(), this, &ManyEyedMonsterMouse::OnComplete);
    // With DriverFlew already set, the spitting is not replayed: the object is detached and made
    // unusable, as after a click, and the creature idles with both wing slots fully transparent.
    if (!DriverFlew)
        return;
    Usable = false;
    GetTransform()->SetParent(nullptr, true);
    skeleton::Play(Creature(), 0, "idle", true);
    skeleton::SlotAlpha(Creature(), "wing_1", 0.0f);
    skeleton::SlotAlpha(Creature(), "wing_2", 0.0f);
}

void ManyEyedMonsterMouse::OnMouseClick()
{
    if (!Usable)
        return;
    // Worked out anew on each usable click, so a click that came too early does not spoil a later
    // one.
    Active = LeavesMachine.Get() && LeavesMachine->AllLeavesOpened;
    if (!Active)
    {
        skeleton::Play(Creature(), 0, "click", false);
        return;
    }
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        // The deadline is a point in time, not a duration: a click at 42 s stores 52 s. It is set
        // before the transition, so the cutscene state finds it ready.
        p->TimeForCutsceneToComplete = engine::Time::time() + 10.0f;
        p->SetTransition(Transition::PlayerMiniCutscene);
    }
    DriverFlew = true;
    skeleton::Play(Animator.Get(), 0, "flew_out", false);
    skeleton::Play(Creature(), 0, "spit_out", false);
    GetTransform()->SetParent(nullptr, true);
    // Later clicks stop at the first check, which keeps the sequence from starting twice.
    Usable = false;
}

void ManyEyedMonsterMouse::OnComplete(engine::TrackEntry* entry)
{
    // The listener hears other completed animations on this skeleton too, so the name has to be
    // checked.
    if (!entry || entry->AnimationName() != "flew_out")
        return;
    // The type needs its namespace here because the member of the same name hides the class.
    if (location1::FlyDriver* fly = FlyDriver.Get())
    {
        fly->GetGameObject()->SetActive(true);
        fly->Activate();
    }
    // Started after Activate(), so Act reads whatever MoveSpeed that call left behind.
    StartRoutine("Act", Act());
    if (engine::AnimationState* st = skeleton::State(Animator.Get()))
    {
        st->SetEmptyAnimation(0, 0.0f);
        Animator->Advance(1.0f);
    }
}

engine::Routine ManyEyedMonsterMouse::Act()
{
    location1::FlyDriver* fly = FlyDriver.Get();
    if (!fly)
        co_return;
    float s = fly->MoveSpeed;
    float t = 0.0f;
    while (t < 0.5f)
    {
        // The fly may be destroyed while the routine is suspended, so the handle is resolved again
        // after each frame.
        if (!(fly = FlyDriver.Get()))
            co_return;
        // The ramp lasts half a second: with s = 4, t = 0.25 gives 2.
        fly->MoveSpeed = engine::Mathf::Lerp(0.0f, s, 2.0f * t);
        t += engine::Time::deltaTime();
        co_await engine::WaitForEndOfFrame();
    }
    // The last pass of the loop has t below 0.5 and so a factor below 1; this sets the exact
    // speed.
    if ((fly = FlyDriver.Get()))
        fly->MoveSpeed = s;
}

} // namespace location1
