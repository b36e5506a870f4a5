/*
 * Keeps the girl in place until she is given a "Lollipop", then plays her leaving and frees the
 * monster head she holds. The drop blocks input and starts TakeLollipop, which plays the animation
 * and registers OnComplete; that handler frees the head, ends the step and hides her. Freed is
 * saved, so after a load Start hides her straight away.
 */
#include "locations/location4/GirlNpc.h"

#include "core/speech/SpeechBubble.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/Conversation.h"
#include "locations/location4/MonsterHead2.h"
#include "locations/location4/MonsterHeads.h"
#include "locations/location4/PirateLanding.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(GirlNpc, "InteractableObjects.Location4.GirlNpc")
{
    builder.Field("soundHelper", &GirlNpc::soundHelper).DontSave();
    builder.Field("MonsterHead2", &GirlNpc::MonsterHead2).DontSave();
    builder.Field("Animator", &GirlNpc::Animator).DontSave();
    builder.Field("BubbleBigCupGirl", &GirlNpc::BubbleBigCupGirl).DontSave();
    builder.Field("CubeBubble", &GirlNpc::CubeBubble).DontSave();
    builder.Field("Freed", &GirlNpc::Freed);
    builder.Private("_listening", &GirlNpc::_listening).DontSave();
}

void GirlNpc::Start()
{
    InteractableObject::Start();
    if (Freed)
        GetGameObject()->SetActive(false);
}

void GirlNpc::OnMouseClick()
{
    Active = true;
    InteractableObject::OnMouseClick();
}

void GirlNpc::OnUse()
{
    if (!IsCube())
    {
        SetActive(BubbleBigCupGirl.Get(), true);
        return;
    }
    // The cube head's talk holds all input until the bubble ends. The callback captures nothing
    // and looks the controller up again, so it does not depend on this object still being there.
    if (InputController* input = InputController::Instance())
        input->GlobalBlocked = true;
    TalkWith(CubeBubble.Get(), [] {
        if (InputController* input = InputController::Instance())
            input->GlobalBlocked = false;
    });
}

bool GirlNpc::OnDropObject(InventoryObjectRef obj)
{
    DropActive = obj && obj->Key == "Lollipop";
    return InteractableObject::OnDropObject(obj);
}

void GirlNpc::OnDropReached(InventoryObjectRef obj)
{
    BlockForStep(true);
    InteractableObject::OnDropReached(obj);
    if (obj)
        obj->Destroy();
    Broadcast("give_lollipop");
    Sound(soundHelper.Get(), IsCube() ? "cubehead_give_lolipop" : "girl_give lolipop");
    // The head's collider goes off before she starts to leave; FreeFromGirl is called on the head
    // once her animation has ended.
    if (MonsterHead2)
        SetCollider(MonsterHead2->GetGameObject(), false);
    StartRoutine("TakeLollipop", TakeLollipop());
}

engine::Routine GirlNpc::TakeLollipop()
{
    // The cube head hands the lollipop over on the next frame, while the girl needs 1.866 s before
    // the animation may start.
    if (IsCube())
        co_await engine::NextFrame();
    else
        co_await engine::WaitForSeconds(1.866);
    Play(Animator.Get(), "05 - cupgirl_gets_lollipop", false);
    Sound(soundHelper.Get(), "05 - cupgirl_gets_lollipop");
    // A nonzero _listening means the handler is already registered, so it is not added twice.
    if (_listening == 0)
        _listening = OnCompleteOf(Animator.Get(), this, &GirlNpc::OnComplete);
}

void GirlNpc::OnComplete(engine::TrackEntry* entry)
{
    // The handler hears the end of other animations too, and those must not free the head.
    if (entry->AnimationName() != "05 - cupgirl_gets_lollipop")
        return;
    Freed = true;
    if (location4::MonsterHead2* head = MonsterHead2.Get())
        head->FreeFromGirl();
    if (Animator && Animator->GetAnimationState())
        Animator->GetAnimationState()->OnComplete.Remove(_listening);
    _listening = 0;
    EndStep();
    GetGameObject()->SetActive(false);
}

} // namespace location4
