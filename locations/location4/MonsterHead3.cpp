/*
 * Takes a dropped bandage and changes the figure into its final form. Using it without an item
 * shows a bubble; a drop passes the key test in OnDropObject, and OnDropReached then uses up the
 * item and starts the Transform routine. That routine plays the change on fixed delays, removes a
 * bird, swaps UI objects and ends the step. Bandaged is the one saved field, and Start reads it to
 * restore the final form.
 */
#include "locations/location4/MonsterHead3.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location4/MonsterHeads.h"
#include "locations/location4/PirateLanding.h"
#include "locations/location4/Seagulls.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(MonsterHead3, "InteractableObjects.Location4.MonsterHead3")
{
    builder.Field("soundHelper", &MonsterHead3::soundHelper).DontSave();
    builder.Field("Animator", &MonsterHead3::Animator).DontSave();
    builder.Field("Seagulls", &MonsterHead3::Seagulls).DontSave();
    builder.Field("UIToActivateOnCompletion", &MonsterHead3::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToActivateOnCompletion2", &MonsterHead3::UIToActivateOnCompletion2).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &MonsterHead3::UIToDeactivateOnCompletion).DontSave();
    builder.Field("BubbleBig", &MonsterHead3::BubbleBig).DontSave();
    builder.Field("Bandaged", &MonsterHead3::Bandaged);
}

void MonsterHead3::Start()
{
    InteractableObject::Start();
    OnCompleteOf(Animator.Get(), this, &MonsterHead3::OnComplete);
    if (Bandaged)
    {
        SetCollider(GetGameObject(), false);
        Play(Animator.Get(), "idle2", true);
    }
    else
    {
        Play(Animator.Get(), "idle1", true);
    }
}

void MonsterHead3::OnMouseClick()
{
    // Clears the 1.0 that an earlier drop by the cube may have left, so a click uses 0 for either
    // character.
    EdgeT = 0.0f;
    Active = true;
    InteractableObject::OnMouseClick();
}

void MonsterHead3::OnUse() { SetActive(BubbleBig.Get(), true); }

bool MonsterHead3::OnDropObject(InventoryObjectRef obj)
{
    // Where on the walk edge the player stops to hand it over.
    EdgeT = IsCube() ? 1.0f : 0.0f;
    // The key is tested only here; OnDropReached uses up whatever item it receives. An empty obj
    // leaves the drop inactive.
    DropActive = obj && obj->Key == "Bandage";
    return InteractableObject::OnDropObject(obj);
}

void MonsterHead3::OnDropReached(InventoryObjectRef obj)
{
    BlockForStep(true);
    // The base call comes while the item still exists; Destroy follows it.
    InteractableObject::OnDropReached(obj);
    if (obj)
        obj->Destroy();
    Broadcast("bandage");
    Sound(soundHelper.Get(), IsCube() ? "cubehead_give_bint" : "girl_bondage");
    StartRoutine("Transform", Transform());
}

engine::Routine MonsterHead3::Transform()
{
    co_await engine::WaitForSeconds(IsCube() ? 0.8333 : 2.666);
    Play(Animator.Get(), "transformation", false);
    Sound(soundHelper.Get(), "transformation");
    SetCollider(GetGameObject(), false);
    Bandaged = true;
    // Counted from the drop, the bird leaves after about 7.5 s for the cube (0.8333 + 6.666) and
    // 9.33 s otherwise (2.666 + 6.666).
    co_await engine::WaitForSeconds(6.666);
    if (location4::Seagulls* birds = Seagulls.Get())
        birds->RemoveBird();
    SetActive(UIToActivateOnCompletion.Get(), true);
    SetActive(UIToActivateOnCompletion2.Get(), true);
    SetActive(UIToDeactivateOnCompletion.Get(), false);
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
    // Ends the block set in OnDropReached, last of all, so the player stays held until the bird
    // and UI changes are done.
    EndStep();
}

void MonsterHead3::OnComplete(engine::TrackEntry* entry)
{
    // Passes of the idle loops are ignored here. The move to idle2 follows the real end of the
    // animation, not the 6.666 s wait in Transform.
    if (entry->AnimationName() == "transformation")
        Play(Animator.Get(), "idle2", true);
}

} // namespace location4
