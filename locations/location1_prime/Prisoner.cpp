/*
 * Runs a character who hands out an empty tube on the first talk and then reacts to full ones.
 * OnUse starts Story; a dropped tube goes through OnDropReached to ReactOnPotion, which compares
 * the lab's tube state with its first recipe. A match sets _gone and starts Reaction at once,
 * while a mismatch waits for the refusal animation to end in OnComplete. Input is blocked globally
 * at the drop and released only at the end of Reaction, so both paths have to arrive there.
 */
#include "locations/location1_prime/Prisoner.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/ChemicalLab.h"
#include "locations/location1_prime/ChemicalLabGame.h"
#include "locations/location1_prime/Spine.h"
#include "persistence/services/AchievementsBase.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Prisoner, "Location1_.Prisoner")
{
    builder.Field("ChemicalLab", &Prisoner::ChemicalLab).DontSave();
    builder.Field("BubbleBig", &Prisoner::BubbleBig).DontSave();
    builder.Field("EmptyTube", &Prisoner::EmptyTube).DontSave();
    builder.Field("Animator", &Prisoner::Animator).DontSave();
    builder.Field("SoundHelper", &Prisoner::SoundHelper).DontSave();
    builder.Field("UIToActivateOnClick", &Prisoner::UIToActivateOnClick).DontSave();
    builder.Field("UIToDeactivateOnClick", &Prisoner::UIToDeactivateOnClick).DontSave();
    builder.Field("UIToActivateOnCompletion", &Prisoner::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletion2", &Prisoner::UIToActivateOnCompletion2).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &Prisoner::UIToDeactivateOnCompletion).DontSave();
    builder.Private("_tubeGiven", &Prisoner::_tubeGiven);
    builder.Private("_gone", &Prisoner::_gone);
}

namespace
{

void Show(engine::GameObject* o, bool on)
{
    if (o)
        o->SetActive(on);
}

void GiveItem(const InventoryObjectRef& item)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->PlayerInventory && item)
        p->PlayerInventory->AddObjectToInventory(item, false);
}

void ToIdle()
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerIdle);
}

} // namespace

void Prisoner::Collider(bool on)
{
    if (auto* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void Prisoner::Idle() { spine::Set(Animator.Get(), 0, "idle", true); }

void Prisoner::Start()
{
    InteractableObject::Start();
    // Once he is gone the collider is off and no reaction can follow, so OnComplete isn't
    // subscribed.
    if (_gone)
    {
        Collider(false);
        spine::SetAtEnd(Animator.Get(), 0, "right_girl");
        return;
    }
    spine::OnComplete(Animator.Get(), this, &Prisoner::OnComplete);
    Idle();
}

void Prisoner::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void Prisoner::OnUse()
{
    StartRoutine(Story());
    InteractableObject::OnUse();
}

engine::Routine Prisoner::Story()
{
    Show(BubbleBig.Get(), true);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTransition(Transition::PlayerMiniCutscene);
    Idle();
    calls::Body("idle");
    // On later talks the tube has already been handed over, so the player returns to idle at once
    // and nothing is given.
    if (_tubeGiven)
    {
        ToIdle();
        Idle();
        calls::CheckPoint();
        co_return;
    }
    // Set before the first wait, so a second talk begun during the handover can't give another
    // tube.
    _tubeGiven = true;
    Show(UIToDeactivateOnClick.Get(), false);
    Show(UIToActivateOnClick.Get(), true);
    calls::NewHint();
    GiveItem(EmptyTube);
    const bool girl = calls::IsGirl();
    spine::Set(Animator.Get(), 0, girl ? "give_probirka_girl" : "give_probirka_cube", false);
    calls::Sound(SoundHelper.Get(), "give_tube");
    // The two waits follow the form's own animations: about 3.03 seconds in all for the girl (1.1
    // + 1.933) and 2.8 for the cube (0.6666 + 2.1333).
    co_await engine::WaitForSeconds{girl ? 1.1 : 0.6666};
    ToIdle();
    calls::Body("take_prisoner", true);
    calls::Sound(SoundHelper.Get(), "take_tube_girl");
    co_await engine::WaitForSeconds{girl ? 1.933 : 2.1333};
    ToIdle();
    Idle();
    calls::CheckPoint();
}

bool Prisoner::OnDropObject(InventoryObjectRef item)
{
    // Accepts a full tube whatever it holds; the contents are judged only in ReactOnPotion.
    DropActive = item && item->Key == "TestTubeFull";
    return InteractableObject::OnDropObject(item);
}

void Prisoner::OnDropReached(InventoryObjectRef item)
{
    if (!item)
        return;
    calls::Body("give_prisoner", true);
    calls::SetGlobalBlocked(true);
    // The form is read once and passed on, so the sound here and the animation after the wait
    // belong to the same one.
    const bool cube = !calls::IsGirl();
    calls::Sound(SoundHelper.Get(), cube ? "give_tube_cube" : "give_tube_girl");
    StartRoutine(ReactOnPotion(cube));
    InteractableObject::OnDropReached(item);
    // The item can go before it is judged, because ReactOnPotion reads the contents from the lab.
    // The empty tube comes back whether the potion is right or wrong, so the player can try again.
    item->Destroy();
    GiveItem(EmptyTube);
}

engine::Routine Prisoner::ReactOnPotion(bool cube)
{
    co_await engine::WaitForSeconds{cube ? 0.2 : 0.6333};
    ChemicalLabGame* lab = ChemicalLab.Get() ? ChemicalLab->Minigame.Get() : nullptr;
    // The lab's tube state is read after the wait, so it must still describe the dropped tube at
    // that point. With no lab to ask, the potion counts as wrong.
    if (lab && ChemicalLabGame::Same(lab->StateOfTestTube, lab->FirstReciept))
    {
        _gone = true;
        Show(UIToActivateOnCompletion.Get(), true);
        Show(UIToActivateOnCompletion2.Get(), true);
        Show(UIToDeactivateOnCompletion.Get(), false);
        calls::NewHint();
        calls::CheckPoint();
        Collider(false);
        spine::Set(Animator.Get(), 0, cube ? "right_potion_cube" : "right_girl", false);
        // The win remark comes 7 seconds from here and the block lifts 3 seconds later, 10 in all.
        StartRoutine(Reaction(true, 7.0f));
        calls::Sound(SoundHelper.Get(), "right_potion");
        co_return;
    }
    spine::Set(Animator.Get(), 0, cube ? "wrong_potion_cube" : "wrong_potion_girl", false);
    calls::Sound(SoundHelper.Get(), cube ? "wrong_potion" : "take_potion");
}

void Prisoner::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    // Only the refusals continue from here, since a right potion has already started its Reaction.
    // These names must match those in ReactOnPotion, or the global block would never be lifted
    // after a wrong potion.
    if (name != "wrong_potion_cube" && name != "wrong_potion_girl")
        return;
    if (AchievementsBase* a = AchievementsBase::Instance())
        a->UnlockAchievement(AchievementsBase::AchievementsEnum::PRISONER_TOOK_WRONG_POTION_L_);
    // The fail remark follows after 0.5 seconds and input returns 2 seconds later, 2.5 after the
    // refusal ends.
    StartRoutine(Reaction(false, 0.5f));
    Idle();
}

engine::Routine Prisoner::Reaction(bool win, float delay)
{
    co_await engine::WaitForSeconds{delay};
    calls::Body(win ? "win" : "fail", true);
    co_await engine::WaitForSeconds{win ? 3.0 : 2.0};
    calls::SetGlobalBlocked(false);
}

} // namespace Location1_
