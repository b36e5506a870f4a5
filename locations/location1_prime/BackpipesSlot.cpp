/*
 * Puts an item into a bagpipe slot or takes it back and passes the change on to the bagpipes and
 * the snail. A drop or a use goes through Behind, which waits for the layer flip if that is still
 * to come; ProcessDrop or ProcessUse then starts the body animation and its sound. The change
 * itself happens in AtBodyEvent, at the body's next animation event, with _put telling the two
 * directions apart. Global input is blocked when a step starts and released in AtBodyEvent.
 */
#include "locations/location1_prime/BackpipesSlot.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/Backpipes.h"
#include "locations/location1_prime/BodyWaits.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/LayerChanger.h"
#include "locations/location1_prime/Snail.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(BackpipesSlot, "Location1_.BackpipesSlot")
{
    builder.Field("Index", &BackpipesSlot::Index).DontSave();
    builder.Field("CorrectKey", &BackpipesSlot::CorrectKey).DontSave();
    builder.Field("Snail", &BackpipesSlot::Snail).DontSave();
    builder.Field("Backpipes", &BackpipesSlot::Backpipes).DontSave();
    builder.Field("LayerChanger", &BackpipesSlot::LayerChanger).DontSave();
    builder.Field("KeyToRepresentationDictionary", &BackpipesSlot::KeyToRepresentationDictionary).DontSave();
    builder.Private("_put", &BackpipesSlot::_put).DontSave();
    // The held item is the one field here without DontSave; Start rebuilds the slot's visible pipe
    // and its reports from it.
    builder.Field("InsertedObject", &BackpipesSlot::InsertedObject);
}

namespace
{

bool IsPipeItem(const std::string& key) { return key == "Bolt" || key == "Tuba" || key == "Truba"; }

// The put sound by item, form and slot index.
std::string PutSound(const std::string& key, bool girl, int index)
{
    // An index outside 0 to 3 is clamped, so -1 sounds like the first slot and 7 like the last.
    const int slot = index < 0 ? 0 : (index > 3 ? 3 : index);
    if (slot >= 2)
    {
        if (key == "Truba" && slot == 3)
            return girl ? "put_tube_slot_4_girl" : "put_tube_slot_4_cube";
        return girl ? "put_object_slot_3_4_fail_girl" : "put_object_slot_3_4_fail_cube";
    }
    // Fixed pairs decide the sound, not CorrectKey. For the girl, Tuba at index 1 gives
    // put_trumpet_slot_2_girl, while Bolt at index 1 gives put_object_slot_2_fail_girl.
    const bool right = (key == "Bolt" && slot == 0) || (key == "Tuba" && slot == 1);
    if (right)
        return std::string(key == "Bolt" ? "put_bolt_slot_1_" : "put_trumpet_slot_2_") + (girl ? "girl" : "cube");
    if (!girl)
        return "put_object_slot_1_2_fail_cube";
    return slot == 0 ? "put_object_slot_1_fail_girl" : "put_object_slot_2_fail_girl";
}

std::string TakeSound(bool girl, int index)
{
    if (!girl)
        return index <= 1 ? "take_object_slot_1_2_cube" : "take_object_slot_3_4_cube";
    if (index <= 0)
        return "take_object_slot_1_girl";
    return index == 1 ? "take_object_slot_2_girl" : "take_object_slot_3_4_girl";
}

std::string Request(const std::string& key)
{
    if (key == "Bolt")
        return "bolt_";
    return key == "Tuba" ? "truba_" : "truba2_";
}

} // namespace

void BackpipesSlot::Start()
{
    if (InsertedObject && InsertedObject->Key.empty())
        InsertedObject.reset();
    if (HoldsItem())
    {
        const std::string& key = InsertedObject->Key;
        // An empty CorrectKey marks a slot that must stay empty, so an item found in it is
        // reported as wrong.
        if (Location1_::Snail* s = Snail.Get())
            s->OnSlotSet(Index, !CorrectKey.empty() && key == CorrectKey);
        if (Location1_::Backpipes* b = Backpipes.Get())
            b->SetSlot(Index, key, true);
        ShowRepresentation(key, true);
    }
    InteractableObject::Start();
}

void BackpipesSlot::ShowRepresentation(const std::string& key, bool shown)
{
    if (engine::Handle<engine::GameObject>* o = KeyToRepresentationDictionary.Find(key); o && o->Get())
        o->Get()->SetActive(shown);
}

bool BackpipesSlot::OnDropObject(InventoryObjectRef item)
{
    DropActive = !HoldsItem() && item && IsPipeItem(item->Key);
    return InteractableObject::OnDropObject(item);
}

void BackpipesSlot::OnDropReached(InventoryObjectRef item)
{
    if (!item)
        return;
    InsertedObject = item;
    Behind(&BackpipesSlot::ProcessDrop);
}

void BackpipesSlot::OnMouseClick()
{
    Active = HoldsItem();
    InteractableObject::OnMouseClick();
}

void BackpipesSlot::OnUse()
{
    if (!HoldsItem())
        return;
    Behind(&BackpipesSlot::ProcessUse);
}

void BackpipesSlot::Behind(void (BackpipesSlot::*step)())
{
    Location1_::LayerChanger* changer = LayerChanger.Get();
    // Once the layers have changed there is no flip to wait for, so the step runs at once; a
    // missing changer counts the same.
    if (!changer || changer->Changed)
    {
        (this->*step)();
        return;
    }
    calls::SetGlobalBlocked(true);
    engine::Handle<BackpipesSlot> self(this);
    // Add returns the token only after the handler has been built, so both share it through a
    // pointer. The handler removes itself at the first flip end; otherwise a later flip would
    // repeat the step.
    auto token = std::make_shared<uint64_t>(0);
    engine::Handle<Location1_::LayerChanger> changerHandle(changer);
    *token = changer->OnFlipEnds.Add([self, changerHandle, token, step] {
        if (Location1_::LayerChanger* c = changerHandle.Get())
            c->OnFlipEnds.Remove(*token);
        if (BackpipesSlot* s = self.Get())
            (s->*step)();
    });
    changer->Change();
}

void BackpipesSlot::ProcessDrop()
{
    if (!HoldsItem())
        return;
    calls::SetGlobalBlocked(true);
    _put = true;
    const std::string& key = InsertedObject->Key;
    // Animation keys number the slots from one: Tuba at index 1 asks for truba_2, and taking it
    // back for take_truba_2.
    calls::Body(Request(key) + std::to_string(Index + 1), true);
    body::NextEvent(this, [](BackpipesSlot& s) { s.AtBodyEvent(); });
    if (Location1_::Backpipes* b = Backpipes.Get())
        calls::Sound(b->SoundHelper.Get(), PutSound(key, calls::IsGirl(), Index));
}

void BackpipesSlot::ProcessUse()
{
    if (!HoldsItem())
        return;
    calls::SetGlobalBlocked(true);
    _put = false;
    calls::Body("take_" + Request(InsertedObject->Key) + std::to_string(Index + 1), true);
    body::NextEvent(this, [](BackpipesSlot& s) { s.AtBodyEvent(); });
    if (Location1_::Backpipes* b = Backpipes.Get())
        calls::Sound(b->SoundHelper.Get(), TakeSound(calls::IsGirl(), Index));
}

void BackpipesSlot::AtBodyEvent()
{
    if (!InsertedObject)
    {
        calls::SetGlobalBlocked(false);
        return;
    }
    InventoryObjectRef item = InsertedObject;
    const std::string key = item->Key;
    Location1_::Snail* snail = Snail.Get();
    if (_put)
    {
        // The key was copied beforehand, so the calls after Destroy do not read it from the item.
        item->Destroy();
        if (Location1_::Backpipes* b = Backpipes.Get())
            b->SetSlot(Index, key, true);
        ShowRepresentation(key, true);
        if (snail && CorrectKey.empty())
            snail->OnSlotSet(Index, false);
        else if (snail)
        {
            // The snail is told about this slot before it is asked, so its answer covers the item
            // just put in.
            snail->OnSlotSet(Index, key == CorrectKey);
            if (snail->IsSolved())
                StartRoutine(winDelay());
        }
    }
    else
    {
        if (PlayerCharacter* p = PlayerCharacter::Instance(); p && p->PlayerInventory)
            p->PlayerInventory->AddObjectToInventory(item, false);
        if (Location1_::Backpipes* b = Backpipes.Get())
            b->SetSlot(Index, key, false);
        ShowRepresentation(key, false);
        InsertedObject.reset();
        // Emptying a slot makes it right only if it was meant to be empty.
        if (snail)
            snail->OnSlotSet(Index, CorrectKey.empty());
    }
    calls::SetGlobalBlocked(false);
}

engine::Routine BackpipesSlot::winDelay()
{
    // The body event can come while the putting animation still runs, so the dance waits frame by
    // frame until that state ends. Without a player the state is NullStateID and the wait ends at
    // once.
    while (calls::PlayerState() == StateID::PlayerAnimating)
        co_await engine::NextFrame{};
    calls::Body("dance", true);
    if (Location1_::Backpipes* b = Backpipes.Get())
        calls::Sound(b->SoundHelper.Get(), calls::IsGirl() ? "winner_dance_girl" : "winner_dance_cube");
}

} // namespace Location1_
