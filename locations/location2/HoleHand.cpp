/*
 * Drives a hand through three stages: hidden, appeared and completed. The first use summons it
 * through Appearing; later uses make it bark, with Usable closed until OnHandComplete hears the
 * clip end. A drop of the accepted item sets _completed and starts Lollipop, which passes the item
 * on, starts the elevator and asks for a checkpoint. _appeared and _completed gate clicks, drops
 * and completions, and CheckoutSave rebuilds the pose from them after a load.
 */
#include "locations/location2/HoleHand.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location2/Elevator.h"
#include "locations/location2/MechDed.h"
#include "locations/location2/Skeletons.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/services/AchievementsBase.h"

namespace location2
{

ENGINE_DEFINE_CLASS(HoleHand, "InteractableObjects.Location2.HoleHand")
{
    builder.Field("KeyToAccept", &HoleHand::KeyToAccept).DontSave();
    builder.Field("HandAnimator", &HoleHand::HandAnimator).DontSave();
    builder.Field("MechDed", &HoleHand::MechDed).DontSave();
    builder.Field("Elevator", &HoleHand::Elevator).DontSave();
    builder.Field("UIToActivateOnCompletion", &HoleHand::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletion2", &HoleHand::UIToActivateOnCompletion2).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &HoleHand::UIToDeactivateOnCompletion).DontSave();
    builder.Field("SoundHelper", &HoleHand::SoundHelper).DontSave();
    builder.Private("_completed", &HoleHand::_completed);
    builder.Private("_idling", &HoleHand::_idling);
    builder.Private("_appeared", &HoleHand::_appeared);
}

namespace
{
bool IsCube()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    return p && p->CurrentPlayerState() == PlayerState::CubeHead;
}
void Broadcast(const char* key)
{
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->AnimationCall.Invoke(key, true, 0.0f);
}
} // namespace

void HoleHand::Sound(const char* name)
{
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundEvent(name);
}

void HoleHand::Start()
{
    InteractableObject::Start();
    // At time scale 0 the clip stays on its first frame and never completes, so the hand waits
    // there until it is summoned.
    if (engine::TrackEntry* e = Play(HandAnimator.Get(), "no_lollipop", false))
        e->SetTimeScale(0.0f);
    // The listener goes in before CheckoutSave, because the completion of the "no_lollipop2" clip
    // shown there is what sets Usable.
    ListenComplete(HandAnimator.Get(), this, &HoleHand::OnHandComplete);
    CheckoutSave();
}

void HoleHand::CheckoutSave()
{
    if (!_completed && !_appeared)
        return;
    // A completed hand has normally appeared as well, so _completed is asked first and decides the
    // pose.
    if (engine::TrackEntry* e = ShowLastFrame(HandAnimator.Get(), _completed ? "give_lollipop2" : "no_lollipop2"))
        e->SetTimeScale(1.0f);
}

void HoleHand::OnHandComplete(engine::TrackEntry* entry)
{
    if (_completed || !entry)
        return;
    const std::string& name = entry->AnimationName();
    // Only the appearing clip and the bark open the hand for the next use. "no_lollipop_idle"
    // contains neither text, so the idle gesture plays once after each of them and does not start
    // another.
    if (name.find("no_lollipop2") == std::string::npos && name.find("bark") == std::string::npos)
        return;
    StartRoutine("Idle", Idle());
    Usable = true;
}

engine::Routine HoleHand::Idle()
{
    _idling = true;
    co_await engine::WaitForSeconds(engine::Random::Range(1.0f, 3.0f));
    Play(HandAnimator.Get(), "no_lollipop_idle", false);
}

void HoleHand::OnMouseClick()
{
    Active = !_completed;
    InteractableObject::OnMouseClick();
}

void HoleHand::OnUse()
{
    InteractableObject::OnUse();
    // _appeared turns true only when Appearing has finished its wait, so the summoning itself
    // never falls through to the bark below.
    if (!_appeared)
    {
        Broadcast("summon_hand");
        Sound(IsCube() ? "snap" : "summon_hand");
        StartRoutine("Appearing", Appearing());
        return;
    }
    if (!Usable)
        return;
    Usable = false;
    // An idle gesture may still be waiting out its 1 to 3 seconds; left running, it would cut into
    // the bark.
    StopRoutine("Idle");
    if (IsCube())
    {
        Sound("duck_hand");
        Reaction();
    }
    else
        StartRoutine("HandReaction", HandReaction());
}

engine::Routine HoleHand::Appearing()
{
    // The wait depends on the form and gives the player's summoning animation time before the hand
    // shows: 4.166 seconds for the cube, 2.4 for the girl.
    co_await engine::WaitForSeconds(IsCube() ? 4.166 : 2.4);
    if (engine::TrackEntry* e = Play(HandAnimator.Get(), "no_lollipop2", false))
        e->SetTimeScale(1.0f);
    _appeared = true;
}

// Only the girl takes this path: the "dog" sound comes a second before the bark, whereas for the
// cube OnUse calls Reaction at once.
engine::Routine HoleHand::HandReaction()
{
    Sound("dog");
    co_await engine::WaitForSeconds(1.0);
    Reaction();
}

void HoleHand::Reaction()
{
    Broadcast("hand_reaction");
    Play(HandAnimator.Get(), "bark", false);
    Sound("bark");
}

bool HoleHand::OnDropObject(InventoryObjectRef obj)
{
    // Refused unless the hand has appeared and the key matches. A "Glove" is refused too, but
    // trying it on the appeared hand unlocks the achievement.
    DropActive = false;
    if (_appeared && obj)
    {
        DropActive = obj->Key == _accepted_key;
        if (obj->Key == "Glove")
            if (AchievementsBase* a = AchievementsBase::Instance())
                a->UnlockAchievement(AchievementsBase::AchievementsEnum::TRIED_GLOVE_ON_HAND_L2);
    }
    return InteractableObject::OnDropObject(obj);
}

void HoleHand::OnDropReached(InventoryObjectRef obj)
{
    // Saves stay blocked from here until the last line of Lollipop, so that routine must run to
    // its end.
    if (InputController* input = InputController::Instance())
        input->BlockSaves = true;
    InteractableObject::OnDropReached(obj);
    if (obj)
        obj->Destroy();
    Broadcast("give_lollipop");
    Sound(IsCube() ? "give_lollipop_cube" : "give_lollipop_girl");
    // Set before the routine starts, so the checkpoint taken inside it finds the hand completed
    // and OnHandComplete no longer begins an idle.
    _completed = true;
    StartRoutine("Lollipop", Lollipop());
}

// Only the first wait depends on the form. All waits together come to 6.893 seconds for the cube
// (0.96 + 0.833 + 0.1 + 2.5 + 2.5) and 7.883 for the girl, who starts with 1.95.
engine::Routine HoleHand::Lollipop()
{
    co_await engine::WaitForSeconds(IsCube() ? 0.96 : 1.95);
    Play(HandAnimator.Get(), "get_lollipop2", false);
    co_await engine::WaitForSeconds(0.833);
    if (location2::MechDed* ded = MechDed.Get())
        ded->TakeLollipop();
    co_await engine::WaitForSeconds(0.1);
    Play(HandAnimator.Get(), "give_lollipop2", false);
    co_await engine::WaitForSeconds(2.5);
    if (location2::Elevator* e = Elevator.Get())
        e->Activate();
    // The checkpoint comes after Activate, so it is taken with the elevator already set going.
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
        saves->CheckPointSave();
    if (engine::GameObject* o = UIToActivateOnCompletion.Get())
        o->SetActive(true);
    if (engine::GameObject* o = UIToActivateOnCompletion2.Get())
        o->SetActive(true);
    if (engine::GameObject* o = UIToDeactivateOnCompletion.Get())
        o->SetActive(false);
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
    co_await engine::WaitForSeconds(2.5);
    if (InputController* input = InputController::Instance())
        input->BlockSaves = false;
}

} // namespace location2
