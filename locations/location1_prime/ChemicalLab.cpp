/*
 * Moves a test tube from the inventory onto the lab and then opens the panel. A click is active
 * only while a tube is carried, and both using the lab and dropping a tube on it end in
 * OnDropReached. That method blocks saving, hands the item to the floor tube and starts
 * EnableTube, which shows the tube and the panel after a delay. Saving is allowed again when the
 * floor tube's destroy callback fires.
 */
#include "locations/location1_prime/ChemicalLab.h"

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/ChemicalLabGame.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(ChemicalLab, "Location1_.ChemicalLab")
{
    builder.Field("Minigame", &ChemicalLab::Minigame).DontSave();
    builder.Field("TestTubeFloor", &ChemicalLab::TestTubeFloor).DontSave();
    builder.Field("SoundHelper", &ChemicalLab::SoundHelper).DontSave();
    builder.Method("tubeTakeHandle", &ChemicalLab::tubeTakeHandle);
}

namespace
{
bool IsTube(const InventoryObjectRef& item) { return item && (item->Key == "TestTubeFull" || item->Key == "TestTubeEmpty"); }
} // namespace

void ChemicalLab::Start()
{
    InteractableObject::Start();
    engine::Handle<ChemicalLab> self(this);
    if (InventoryOnFloorObject* tube = TestTubeFloor.Get())
        tube->OnDestroyCallback.Add([self] {
            if (ChemicalLab* lab = self.Get())
                lab->tubeTakeHandle();
        });
}

void ChemicalLab::tubeTakeHandle()
{
    if (InputController* in = InputController::Instance())
        in->BlockSaves = false;
}

InventoryObjectRef ChemicalLab::FirstTube()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !p->PlayerInventory)
        return nullptr;
    for (const InventoryObjectRef& item : p->PlayerInventory->InventoryObjects)
        if (IsTube(item))
            return item;
    return nullptr;
}

void ChemicalLab::OnMouseClick()
{
    Active = FirstTube() != nullptr;
    InteractableObject::OnMouseClick();
}

bool ChemicalLab::OnDropObject(InventoryObjectRef item)
{
    DropActive = IsTube(item);
    return InteractableObject::OnDropObject(item);
}

void ChemicalLab::OnUse()
{
    if (InventoryObjectRef tube = FirstTube())
        OnDropReached(tube);
    InteractableObject::OnUse();
}

void ChemicalLab::OnDropReached(InventoryObjectRef item)
{
    if (!item)
        return;
    if (InputController* in = InputController::Instance())
        in->BlockSaves = true;
    // OnUse gets here without passing through OnDropObject, so the flag is set here before the
    // base method runs.
    DropActive = true;
    calls::Body("place_tube", true);
    const bool cube = !calls::IsGirl();
    calls::Sound(SoundHelper.Get(), cube ? "put_tube_cube" : "put_tube_girl");
    if (InventoryOnFloorObject* tube = TestTubeFloor.Get())
        tube->InventoryObject = item;
    // The form is read once, so the sound and the delay belong to the same body.
    StartRoutine(EnableTube(cube));
    item->Destroy();
    InteractableObject::OnDropReached(item);
}

engine::Routine ChemicalLab::EnableTube(bool cube)
{
    // The cube's wait is about half the girl's, 0.72 against 1.39 seconds.
    co_await engine::WaitForSeconds{cube ? 0.7233334 : 1.39};
    if (InventoryOnFloorObject* tube = TestTubeFloor.Get())
    {
        tube->GetGameObject()->SetActive(true);
        tube->Usable = true;
    }
    if (ChemicalLabGame* game = Minigame.Get())
        game->GetGameObject()->SetActive(true);
}

} // namespace Location1_
