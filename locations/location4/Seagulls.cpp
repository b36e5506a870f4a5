/*
 * Counts birds down from three and opens the spoon for taking at zero. RemoveBird lowers BirdsLeft
 * and plays a departure clip, whose completion either starts the idle of the birds that remain or,
 * after the last, switches the collider on. Start rebuilds the same picture from BirdsLeft and
 * SpoonTaken, and OnUse hands over the spoon and hides the object.
 */
#include "locations/location4/Seagulls.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/PirateLanding.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(Seagulls, "InteractableObjects.Location4.Seagulls")
{
    builder.Field("soundHelper", &Seagulls::soundHelper).DontSave();
    builder.Field("Animator", &Seagulls::Animator).DontSave();
    builder.Field("BirdsLeft", &Seagulls::BirdsLeft);
    builder.Field("SpoonTaken", &Seagulls::SpoonTaken);
    builder.Field("ToAdd", &Seagulls::ToAdd).DontSave();
}

void Seagulls::Start()
{
    OnCompleteOf(Animator.Get(), this, &Seagulls::OnComplete);
    SetCollider(GetGameObject(), false);
    switch (BirdsLeft)
    {
    case 3:
        Play(Animator.Get(), "01 - all_birds_idle", true);
        break;
    case 2:
        Play(Animator.Get(), "03 - mid-left-idle", true);
        break;
    case 1:
        Play(Animator.Get(), "05 - left-idle", true);
        break;
    case 0:
        if (SpoonTaken)
        {
            // A taken spoon leaves nothing to show or use, so the base Start is skipped too.
            GetGameObject()->SetActive(false);
            return;
        }
        // Pushing the track time far past the clip's end shows the last bird already gone instead
        // of flying off again after a load.
        if (engine::TrackEntry* e = Play(Animator.Get(), "06 - bird_l_remove", false))
            e->SetTrackTime(100500.0f);
        SetCollider(GetGameObject(), true);
        break;
    default:
        break;
    }
    InteractableObject::Start();
}

void Seagulls::RemoveBird()
{
    // The old count chooses the clip: 3 becomes 2 and plays "02 - bird_r_remove", while 0 stays 0
    // and plays nothing.
    const int before = BirdsLeft;
    // A head acting once too often scares nothing more away.
    if (BirdsLeft > 0)
        --BirdsLeft;
    if (before == 3)
        Play(Animator.Get(), "02 - bird_r_remove", false);
    else if (before == 2)
        Play(Animator.Get(), "04 - bird-mid_remove", false);
    else if (before == 1)
        if (engine::TrackEntry* e = Play(Animator.Get(), "06 - bird_l_remove", false))
            e->SetMixDuration(0.0f);
}

void Seagulls::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "02 - bird_r_remove")
        Play(Animator.Get(), "03 - mid-left-idle", true);
    else if (name == "04 - bird-mid_remove")
        Play(Animator.Get(), "05 - left-idle", true);
    else if (name == "06 - bird_l_remove")
        SetCollider(GetGameObject(), true);
}

void Seagulls::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Seagulls::OnUse()
{
    Broadcast("take_spoon");
    Sound(soundHelper.Get(), IsCube() ? "cubehead_spoon" : "girl_spoon");
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (ToAdd && p && p->PlayerInventory)
        p->PlayerInventory->AddObjectToInventory(ToAdd, false);
    // Set at once rather than after the delay, so a state saved meanwhile already has the spoon as
    // taken.
    SpoonTaken = true;
    StartRoutine("HideLater", HideLater());
    InteractableObject::OnUse();
}

engine::Routine Seagulls::HideLater()
{
    // The player's form is read as the wait begins; the cube head's wait is the shorter.
    co_await engine::WaitForSeconds(IsCube() ? 0.4 : 1.2333);
    GetGameObject()->SetActive(false);
}

} // namespace location4
