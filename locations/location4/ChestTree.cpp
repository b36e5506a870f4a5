/*
 * Runs the tree through closed, open and emptied, held in the saved flags Opened and Taken. An
 * accepted key drop opens it, and a later use takes the cup into the inventory. Each step plays a
 * one-shot animation, and OnComplete() follows it with the matching looped idle.
 */
#include "locations/location4/ChestTree.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location4/Services.h"
#include "locations/location4/Skeletons.h"

namespace location4
{

ENGINE_DEFINE_CLASS(ChestTree, "InteractableObjects.Location4.ChestTree")
{
    builder.Field("soundHelper", &ChestTree::soundHelper).DontSave();
    builder.Field("Animator", &ChestTree::Animator).DontSave();
    builder.Field("Coffee", &ChestTree::Coffee).DontSave();
    builder.Field("Opened", &ChestTree::Opened);
    builder.Field("Taken", &ChestTree::Taken);
}

void ChestTree::Start()
{
    InteractableObject::Start();
    OnCompleteOf(Animator.Get(), this, &ChestTree::OnComplete);
    // A restore skips the one-shots: opened with the cup still there gives "open idle", opened and
    // taken gives "idle without cup".
    if (Opened)
        Play(Animator.Get(), Taken ? "idle without cup" : "open idle", true);
}

bool ChestTree::OnDropObject(InventoryObjectRef obj)
{
    // Both forms may use the key; the form only picks the animation and sound later.
    DropActive = obj && obj->Key == "GoldKey";
    return InteractableObject::OnDropObject(obj);
}

void ChestTree::OnDropReached(InventoryObjectRef obj)
{
    InteractableObject::OnDropReached(obj);
    if (!DropActive)
        return;
    if (obj)
        obj->Destroy();
    const bool cube = IsCube();
    Play(Animator.Get(), cube ? "cube open" : "girl open", false);
    Sound(soundHelper.Get(), cube ? "opendoor_cube" : "opendoor_girl");
    Broadcast("open_tree");
    Opened = true;
    // The checkpoint comes after the flag is set, so the save holds the opened tree.
    TakeCheckpoint();
}

void ChestTree::OnMouseClick()
{
    // The tree is active only between opening and taking the cup.
    Active = !Taken && Opened;
    InteractableObject::OnMouseClick();
}

void ChestTree::OnUse()
{
    if (!Active || Taken || !Opened)
    {
        InteractableObject::OnUse();
        return;
    }
    const bool cube = IsCube();
    Play(Animator.Get(), cube ? "cube grab cup2" : "girl grab cup2", false);
    Broadcast("grab_cup");
    Sound(soundHelper.Get(), cube ? "grabcup_cube" : "grabcup_girl");
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (Coffee && p && p->PlayerInventory)
        p->PlayerInventory->AddObjectToInventory(Coffee, false);
    Taken = true;
    TakeCheckpoint();
}

// The looped idles match neither branch, so their own completions don't restart them.
void ChestTree::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "key open" || name == "girl open" || name == "cube open")
        Play(Animator.Get(), "open idle", true);
    else if (name == "girl grab cup2" || name == "cube grab cup2")
        // The tree stays open: a restore shows it open and empty.
        Play(Animator.Get(), "idle without cup", true);
}

} // namespace location4
