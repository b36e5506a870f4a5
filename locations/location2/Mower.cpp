/*
 * Use branches on _hasGas: without fuel Cough plays and gives the mower back, with fuel StartUp
 * runs it once and hands over the item. Dropping the matching object sets _hasGas and saves a
 * checkpoint. _gone is set at the very end of StartUp and is read by Start, which then hides the
 * mower.
 */
#include "locations/location2/Mower.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"
#include "persistence/save/SaveLoadMenu.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Mower, "InteractableObjects.Location2.Mower")
{
    builder.Field("KeyToCheckFor", &Mower::KeyToCheckFor).DontSave();
    builder.Field("Animator", &Mower::Animator).DontSave();
    builder.Field("ObjectToAdd", &Mower::ObjectToAdd).DontSave();
    builder.Field("SoundHelper", &Mower::SoundHelper).DontSave();
    builder.Private("_gone", &Mower::_gone);
    builder.Private("_hasGas", &Mower::_hasGas);
}

namespace
{
const char* ByForm(const char* cube, const char* girl) { return PlayerIsCube() ? cube : girl; }
} // namespace

void Mower::Start()
{
    InteractableObject::Start();
    if (_gone)
        GetGameObject()->SetActive(false);
}

void Mower::OnMouseClick()
{
    if (!Usable)
        return;
    Active = true;
    InteractableObject::OnMouseClick();
}

void Mower::OnUse()
{
    // Blocks further clicks while a routine runs. Cough sets it back to true at its end; StartUp
    // leaves it false.
    Usable = false;
    if (_hasGas)
    {
        BroadcastToPlayer("mower_gas");
        StartRoutine(StartUp());
    }
    else
    {
        BroadcastToPlayer("mower_nogas");
        StartRoutine(Cough());
    }
    InteractableObject::OnUse();
}

engine::Routine Mower::Cough()
{
    const bool cube = PlayerIsCube();
    PlayClip(SoundHelper.Get(), cube ? "no_gas_cube" : "no_gas_girl");
    co_await engine::WaitForSeconds(cube ? 1.1333 : 0.5666);
    Play(Animator.Get(), "starter_1", false);
    PlayClip(SoundHelper.Get(), "lawnmower");
    Usable = true;
}

engine::Routine Mower::StartUp()
{
    const bool cube = PlayerIsCube();
    PlayClip(SoundHelper.Get(), cube ? "turn_on_cube" : "turn_on_girl");
    // The starter moves only after the player's own motion, which differs by form. For the cube
    // the run takes 1.1333 + 5.966 = 7.0993 seconds up to the item, for the girl 0.5666 + 5.966 =
    // 6.5326.
    co_await engine::WaitForSeconds(cube ? 1.1333 : 0.5666);
    Play(Animator.Get(), cube ? "starter_3" : "starter_2", false);
    SetOwnCollider(GetGameObject(), false);
    co_await engine::WaitForSeconds(5.966);
    if (PlayerCharacter* p = PlayerCharacter::Instance())
    {
        p->CanSwitch = true;
        p->Around = false;
        if (p->PlayerInventory && ObjectToAdd)
            p->PlayerInventory->AddObjectToInventory(ObjectToAdd, false);
    }
    // Set after the item is handed over, so that the mower does not count as gone while its item
    // is still to come.
    _gone = true;
}

bool Mower::OnDropObject(InventoryObjectRef obj)
{
    // An empty reference or another key gives false. The flag is written before the base handler
    // runs, so that it sees the verdict on this object.
    DropActive = obj && obj->Key == KeyToCheckFor;
    return InteractableObject::OnDropObject(obj);
}

void Mower::OnDropReached(InventoryObjectRef obj)
{
    _hasGas = true;
    BroadcastToPlayer("mower_give_gas");
    PlayClip(SoundHelper.Get(), ByForm("give_gas_cube", "give_gas_girl"));
    if (obj)
        obj->Destroy();
    // The save comes last, when the mower is already marked as fuelled and Destroy has been called
    // on the fuel item.
    if (SaveLoadMenu* saves = SaveLoadMenu::Instance())
        saves->CheckPointSave();
}

} // namespace location2
