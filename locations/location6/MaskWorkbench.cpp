/*
 * Takes a mask item in, opens the assembly panel and gives the finished mask back. OnDropObject
 * decides whether the item is accepted, and OnDropReached consumes it and opens the panel, at once
 * or after the worn mask has come off. The panel later calls OnMinigameClosed with a new item,
 * which goes to the inventory while the desk sprites and then the character show it. The part
 * indices travel through SaveHelper63, where -1 stands for no part.
 */
#include "locations/location6/MaskWorkbench.h"

#include "core/effects/Effect.h"
#include "core/effects/EffectsPool.h"
#include "core/interaction/CharacterUtils.h"
#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"
#include "locations/location6/MaskParts.h"
#include "locations/location6/MaskWorkbenchMinigame.h"
#include "locations/location6/SaveHelper63.h"

namespace location6
{

ENGINE_DEFINE_CLASS(MaskWorkbench, "InteractableObjects.Location6.MaskWorkbench")
{
    builder.Field("MaskMinigame", &MaskWorkbench::MaskMinigame).DontSave();
    builder.Field("MaskMinigameCS", &MaskWorkbench::MaskMinigameCS).DontSave();
    builder.Field("InventoryObject", &MaskWorkbench::InventoryObject).DontSave();
    builder.Field("SaveHelper", &MaskWorkbench::SaveHelper).DontSave();
    builder.Field("Eyes", &MaskWorkbench::Eyes).DontSave();
    builder.Field("Nose", &MaskWorkbench::Nose).DontSave();
    builder.Field("Mask", &MaskWorkbench::Mask).DontSave();
    builder.Field("EyeSprites", &MaskWorkbench::EyeSprites).DontSave();
    builder.Field("NoseSprites", &MaskWorkbench::NoseSprites).DontSave();
    // Saved, so the dragon face stays available in the panel after its item has been used up.
    builder.Private("_dragonFace", &MaskWorkbench::_dragonFace);
}

namespace
{

// The desk's sprite of a part index; none (one line) for an index the sprites do not cover.
std::shared_ptr<engine::Sprite> DeskSprite(const engine::Array<std::shared_ptr<engine::Sprite>>& sprites, int index,
                                           const char* what)
{
    // A negative index is the normal "no part" and gets no warning.
    if (index < 0)
        return nullptr;
    if (index >= static_cast<int>(sprites.Items().size()))
    {
        engine::Log::Warning(std::string("MaskWorkbench: no ") + what + " sprite for index " + std::to_string(index));
        return nullptr;
    }
    return sprites.Items()[static_cast<size_t>(index)];
}

void ShowSprite(engine::SpriteRenderer* r, std::shared_ptr<engine::Sprite> sprite, bool on)
{
    if (!r)
        return;
    // A null sprite keeps the current one, which is how the mask body is shown without a new
    // picture.
    if (sprite)
        r->SetSprite(std::move(sprite));
    r->SetEnabled(on);
}

} // namespace

bool MaskWorkbench::IsMaskKey(const std::string& key)
{
    return key == "EmptyMask" || key == "DragonMask" || key == "OtherMask" || key == "GasMask";
}

InventoryObjectRef MaskWorkbench::FirstMaskItem() const
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !p->PlayerInventory || !p->PlayerInventory->InventoryObjects)
        return nullptr;
    for (const InventoryObjectRef& i : p->PlayerInventory->InventoryObjects.Items())
        if (i && IsMaskKey(i->Key))
            return i;
    return nullptr;
}

void MaskWorkbench::Start()
{
    // An item with an empty key counts as no item.
    if (InventoryObject && InventoryObject->Key.empty())
        InventoryObject = nullptr;
    InteractableObject::Start();
}

bool MaskWorkbench::OnDropObject(InventoryObjectRef obj)
{
    const std::string key = obj ? obj->Key : std::string();
    // The dragon face goes onto a mask: without one in the inventory there is nothing to build on.
    DropActive = IsMaskKey(key) || (key == "DragonFace" && FirstMaskItem());
    return InteractableObject::OnDropObject(obj);
}

void MaskWorkbench::OnDropReached(InventoryObjectRef obj)
{
    if (!obj)
        return;
    if (obj->Key == "DragonFace")
    {
        // Looked up again, since the inventory may have changed between the drop and the arrival.
        InventoryObjectRef mask = FirstMaskItem();
        if (!mask)
        {
            Call("false", true);
            return;
        }
        // The face item is used up only once a mask is found; from here that mask takes the place
        // of the dropped item.
        obj->Destroy();
        _dragonFace = true;
        InventoryObject = mask;
    }
    else
        InventoryObject = obj;

    EffectsPool* pool = EffectsPool::Instance();
    ::Effect* effect = pool ? pool->GetEffect(EffectType::Mask) : nullptr;
    SaveHelper63* helper = SaveHelper.Get();
    if (!helper)
        engine::Log::Error("MaskWorkbench: no SaveHelper63 is set on " + GetGameObject()->Name());
    // Without a mask effect nothing has to be taken off, and the cube skips the animation, so the
    // panel opens at once.
    if (!effect || IsCube())
    {
        if (effect)
        {
            effect->End();
            pool->HardResetEffects();
        }
        InventoryObject->Destroy();
        if (helper)
            helper->MaskOn = false;
        OpenPanel();
        return;
    }
    InventoryObject->Destroy();
    if (helper)
        helper->MaskOn = false;
    // Input and saving stay blocked while the mask comes off, so no checkpoint falls between the
    // destroyed item and the open panel.
    SetGlobalBlocked(true);
    SetBlockSaves(true);
    pool->RemoveEffect(effect);
    UntilComplete(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry* e) {
        // Returning false keeps the listener waiting through other animations until the current
        // body's "mask_off" completes.
        if (!IsBodyAnimation(e, "mask_off"))
            return false;
        if (EffectsPool* p = EffectsPool::Instance())
            p->HardResetEffects();
        OpenPanel();
        SetBlockSaves(false);
        return true;
    });
}

void MaskWorkbench::OpenPanel()
{
    // The dragon face is set up before the panel becomes active, so it appears in the right state.
    if (MaskWorkbenchUI::MaskWorkbenchMinigame* panel = MaskMinigameCS.Get())
        panel->Setup(_dragonFace);
    SetActive(MaskMinigame.Get(), true);
}

void MaskWorkbench::OnMinigameClosed(InventoryObjectRef obj)
{
    if (!obj)
        return;
    // A newly built item carries no effect yet, so it is marked as a mask here before it enters
    // the inventory.
    obj->HasEffect = true;
    obj->EffectType = EffectType::Mask;
    // Ends the block that OnDropReached may have set; the mask_off callback itself only lifts the
    // block on saves.
    SetGlobalBlocked(false);
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (p && p->PlayerInventory)
        p->PlayerInventory->AddObjectToInventory(obj, false);
    InventoryObject = nullptr;
    Call("mask_from_desk", true);
    const SaveHelper63* helper = SaveHelper.Get();
    const int eyes = helper ? helper->EyesIndex : -1;
    const int face = helper ? helper->FaceIndex : -1;
    // With eyes 1 and face -1, the desk shows EyeSprites[1] and the nose renderer is switched off.
    ShowSprite(Eyes.Get(), DeskSprite(EyeSprites, eyes, "eyes"), eyes >= 0);
    ShowSprite(Nose.Get(), DeskSprite(NoseSprites, face, "face"), face >= 0);
    ShowSprite(Mask.Get(), nullptr, true);
    StartRoutine("PickUp", PickUp(IsCube()));
    CheckPointSave();
}

void MaskWorkbench::ShowDesk(bool on)
{
    for (const auto& r : {Eyes, Nose, Mask})
        if (engine::SpriteRenderer* s = r.Get())
            s->SetEnabled(on);
}

engine::Routine MaskWorkbench::PickUp(bool cube)
{
    // The waits follow the body: the mask moves to the character after 0.5 s for the cube or 1.55
    // s otherwise, and leaves it 0.533334 s or 2.5 s later.
    co_await engine::WaitForSeconds(cube ? 0.5 : 1.55);
    // Fetched after the wait, because a pointer taken earlier might no longer be valid.
    const SaveHelper63* helper = SaveHelper.Get();
    const int eyes = helper ? helper->EyesIndex : -1;
    const int face = helper ? helper->FaceIndex : -1;
    MaskParts::Show(CharacterUtils::GetCurrentAnimator(), true, eyes, face, false);
    // Hidden in the same step that shows the mask on the character, so it is not seen in both
    // places.
    ShowDesk(false);
    co_await engine::WaitForSeconds(cube ? 0.533334 : 2.5);
    MaskParts::Show(CharacterUtils::GetCurrentAnimator(), false, eyes, face, false);
}

} // namespace location6
