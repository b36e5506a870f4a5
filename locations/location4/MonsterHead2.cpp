/*
 * Takes a figure through three states kept in two saved flags: held, freed from the girl, and
 * finished. FreeFromGirl makes the first change; before it OnUse only shows a bubble, after it
 * OnUse gives the item. The end of the giving animation then leads through OnComplete to
 * ScareBird, which removes a bird, ends the step and brings the final idle.
 */
#include "locations/location4/MonsterHead2.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/MonsterHeads.h"
#include "locations/location4/PirateLanding.h"
#include "locations/location4/Seagulls.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(MonsterHead2, "InteractableObjects.Location4.MonsterHead2")
{
    builder.Field("soundHelper", &MonsterHead2::soundHelper).DontSave();
    builder.Field("Animator", &MonsterHead2::Animator).DontSave();
    builder.Field("Seagulls", &MonsterHead2::Seagulls).DontSave();
    builder.Field("ToAdd", &MonsterHead2::ToAdd).DontSave();
    builder.Field("BubbleBig", &MonsterHead2::BubbleBig).DontSave();
    builder.Field("FreedFromGirl", &MonsterHead2::FreedFromGirl);
    builder.Field("FreedFromBandage", &MonsterHead2::FreedFromBandage);
}

// Sets a fixed local depth and keeps x and y, so repeated calls do not push it further.
void MonsterHead2::MoveBack()
{
    engine::Vector3 p = GetTransform()->localPosition();
    GetTransform()->SetLocalPosition({p.x, p.y, 2.0f});
}

void MonsterHead2::Start()
{
    OnCompleteOf(Animator.Get(), this, &MonsterHead2::OnComplete);
    // Tested first because the finished state normally has both flags set; in the other order it
    // would show the pose of the middle state.
    if (FreedFromBandage)
    {
        Play(Animator.Get(), "09 - monster_final_idle", true);
        SetCollider(GetGameObject(), false);
        MoveBack();
    }
    else if (FreedFromGirl)
    {
        Play(Animator.Get(), "06 - monster_idle_no_cupgirl", true);
    }
    else
    {
        Play(Animator.Get(), "01 - main_idle", true);
        // This loop sound runs until FreeFromGirl stops it under the same name.
        if (SoundHelperObject* s = soundHelper.Get())
            s->OnSoundLoopEvent("01 - main_idle", true);
    }
    InteractableObject::Start();
}

void MonsterHead2::FreeFromGirl()
{
    if (SoundHelperObject* s = soundHelper.Get())
        s->OnSoundLoopEvent("01 - main_idle", false);
    FreedFromGirl = true;
    Play(Animator.Get(), "06 - monster_idle_no_cupgirl", true);
    SetCollider(GetGameObject(), true);
}

void MonsterHead2::OnMouseClick()
{
    // Off only when both flags are set: freed from the girl but still bandaged gives !(true &&
    // false), so the click stays active.
    Active = !(FreedFromGirl && FreedFromBandage);
    InteractableObject::OnMouseClick();
}

void MonsterHead2::OnUse()
{
    if (!FreedFromGirl)
    {
        SetActive(BubbleBig.Get(), true);
        return;
    }
    if (!FreedFromBandage)
    {
        // The block ends in ScareBird, reached only when OnComplete sees the animation started
        // below. Changing that animation's name in one place alone would leave the block standing.
        BlockForStep(true);
        Broadcast("take_bandage");
        GiveItem(ToAdd);
        Play(Animator.Get(), "07 - monster_gives_bint", false);
        Sound(soundHelper.Get(), IsCube() ? "cubehead_take_bint" : "girl_take bint");
        // Raised at once rather than at the animation's end, so another use in between cannot give
        // the item twice.
        FreedFromBandage = true;
    }
    InteractableObject::OnUse();
}

void MonsterHead2::OnComplete(engine::TrackEntry* entry)
{
    if (entry->AnimationName() != "07 - monster_gives_bint")
        return;
    Play(Animator.Get(), "08 - monster_scares_bird", false);
    Sound(soundHelper.Get(), "07 - monster_gives_bint");
    MoveBack();
    StartRoutine("ScareBird", ScareBird());
    SetCollider(GetGameObject(), false);
}

engine::Routine MonsterHead2::ScareBird()
{
    co_await engine::WaitForSeconds(2.3);
    if (location4::Seagulls* birds = Seagulls.Get())
        birds->RemoveBird();
    EndStep();
    co_await engine::WaitForSeconds(2.0);
    // Comes 4.3 s after the scare began (2.3 + 2.0), by time and not by completion; the step has
    // already ended at 2.3 s.
    Play(Animator.Get(), "09 - monster_final_idle", true);
}

} // namespace location4
