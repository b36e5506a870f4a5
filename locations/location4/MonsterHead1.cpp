/*
 * Plays a scare that can be used once. OnUse closes the object, starts the animation and blocks
 * through BlockForStep, while the Scare routine opens the lock, removes a bird and ends the step
 * two seconds later. Separately, OnComplete waits for the animation to end and settles into the
 * resting loop, which Start goes to directly when Interacted is already set.
 */
#include "locations/location4/MonsterHead1.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/Lock.h"
#include "locations/location4/MonsterHeads.h"
#include "locations/location4/PirateLanding.h"
#include "locations/location4/Seagulls.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(MonsterHead1, "InteractableObjects.Location4.MonsterHead1")
{
    builder.Field("soundHelper", &MonsterHead1::soundHelper).DontSave();
    builder.Field("Animator", &MonsterHead1::Animator).DontSave();
    builder.Field("Seagulls", &MonsterHead1::Seagulls).DontSave();
    builder.Field("Lock", &MonsterHead1::Lock).DontSave();
    builder.Field("Interacted", &MonsterHead1::Interacted);
    builder.Private("_listening", &MonsterHead1::_listening).DontSave();
}

void MonsterHead1::Start()
{
    InteractableObject::Start();
    if (Interacted)
    {
        Play(Animator.Get(), "idle_head", true);
        SetCollider(GetGameObject(), false);
        return;
    }
    Play(Animator.Get(), "idle_3", true);
    _listening = OnCompleteOf(Animator.Get(), this, &MonsterHead1::OnComplete);
}

void MonsterHead1::OnUse()
{
    if (Interacted)
        return;
    // Set before anything starts, so a second use returns early and cannot remove another bird.
    Interacted = true;
    SetCollider(GetGameObject(), false);
    Play(Animator.Get(), "scare_the_bird5", false);
    Sound(soundHelper.Get(), "scare_the_bird");
    StartRoutine("Scare", Scare());
    BlockForStep(true);
}

engine::Routine MonsterHead1::Scare()
{
    co_await engine::WaitForSeconds(2.0);
    if (location4::Lock* lock = Lock.Get())
        lock->Open();
    if (location4::Seagulls* birds = Seagulls.Get())
        birds->RemoveBird();
    // Pairs with BlockForStep in OnUse and stands outside both checks, so the block ends even if
    // the lock or the birds are absent.
    EndStep();
}

void MonsterHead1::OnComplete(engine::TrackEntry* entry)
{
    // Passes of the looping idle_3 arrive here too and must not end the subscription.
    if (entry->AnimationName() != "scare_the_bird5")
        return;
    if (Animator && Animator->GetAnimationState())
        Animator->GetAnimationState()->OnComplete.Remove(_listening);
    _listening = 0;
    Play(Animator.Get(), "idle_head", true);
}

} // namespace location4
