/*
 * Waits for the player's inventory, decorates the items already in it, then subscribes to later
 * arrivals. Both routes end in CheckItem, which picks sprites by the item's key and the indices
 * held by SaveHelper63, and Overlay builds the UI object under the item's slot. The subscription
 * id is kept so that OnDestroy can take the listener off again.
 */
#include "locations/location6/InventoryChanger.h"

#include "core/character/PlayerCharacter.h"
#include "engine/interface/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Image.h"
#include "locations/location6/InventoryScaler.h"
#include "locations/location6/SaveHelper63.h"

namespace location6
{

ENGINE_DEFINE_CLASS(InventoryChanger, "InteractableObjects.Location6.InventoryChanger")
{
    builder.Field("Sprites", &InventoryChanger::Sprites).DontSave();
    builder.Field("SaveHelper", &InventoryChanger::SaveHelper).DontSave();
    builder.Field("FacePositions", &InventoryChanger::FacePositions).DontSave();
    builder.Field("EyesPositions", &InventoryChanger::EyesPositions).DontSave();
    builder.Field("DirtPosition", &InventoryChanger::DirtPosition).DontSave();
}

void InventoryChanger::Start()
{
    engine::GameObject* part = engine::GameObject::Create("MaskPartOverlay");
    part->AddComponent<engine::RectTransform>();
    part->AddComponent<engine::Image>();
    part->GetTransform()->SetParent(GetTransform(), false);
    part->SetActive(false);
    _part = part;
    StartRoutine("WaitForInventory", WaitForInventory());
}

void InventoryChanger::OnDestroy()
{
    PlayerCharacter* p = PlayerCharacter::Peek();
    // An id of 0 means the routine never got as far as subscribing, so there is nothing to remove.
    if (p && p->PlayerInventory && _subscription)
        p->PlayerInventory->NewObjectAdded.Remove(_subscription);
}

engine::Routine InventoryChanger::WaitForInventory()
{
    auto ready = [] {
        PlayerCharacter* p = PlayerCharacter::Instance();
        return p && p->PlayerInventory;
    };
    co_await engine::WaitUntil(ready);
    co_await engine::NextFrame();
    // The player is fetched again because it may have gone during the extra frame.
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p || !p->PlayerInventory)
        co_return;
    // Existing items are handled before the listener is added, with no suspension between the two,
    // so no item is missed or decorated twice by this routine.
    if (p->PlayerInventory->InventoryObjects)
        for (const InventoryObjectRef& item : p->PlayerInventory->InventoryObjects.Items())
            CheckItem(item);
    engine::Handle<InventoryChanger> self(this);
    _subscription = p->PlayerInventory->NewObjectAdded.Add([self](InventoryObjectRef item) {
        if (InventoryChanger* c = self.Get())
            c->CheckItem(item);
    });
}

// A null `at` stands for a position index out of range, so one test covers both arrays and nothing
// is created when either lookup fails.
void InventoryChanger::Overlay(engine::GameObject* slot, int index, const engine::Vector2* at)
{
    const auto sprites = Sprites.Items();
    if (index < 0 || index >= static_cast<int>(sprites.size()) || !at)
    {
        engine::Log::Warning("InventoryChanger: no overlay " + std::to_string(index) + " on " + GetGameObject()->Name());
        return;
    }
    // Each overlay is built afresh: only templates are cloned by the engine.
    engine::GameObject* o = engine::GameObject::Create("MaskPartOverlay");
    auto* rect = o->AddComponent<engine::RectTransform>();
    auto* image = o->AddComponent<engine::Image>();
    image->SetSprite(sprites[static_cast<size_t>(index)]);
    image->SetNativeSize();
    // Lets pointer input pass through the overlay to the slot beneath.
    image->raycastTarget = false;
    // Parented before it is positioned, because the anchored position is relative to the parent's
    // rectangle. InventoryScaler comes last, since its Start looks up the parent, and from then on
    // it replaces the native size with the slot's.
    o->GetTransform()->SetParent(slot->GetTransform(), false);
    rect->SetAnchoredPosition(*at);
    o->AddComponent<InventoryScaler>();
}

namespace
{

// Gives null for a negative or too large index, which Overlay turns into a warning instead of a
// read past the array.
const engine::Vector2* At(const engine::Array<engine::Vector2>& positions, int index)
{
    const auto items = positions.Items();
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<size_t>(index)] : nullptr;
}

} // namespace

void InventoryChanger::CheckItem(const InventoryObjectRef& item)
{
    if (!item || !item->UIRepresentation.Get())
        return;
    engine::GameObject* slot = item->UIRepresentation.Get();
    const std::string& key = item->Key;
    if (key == "DirtyMask")
    {
        // The dirt is found from the end of the list: with 7 sprites it is index 6, and an empty
        // list gives -1, which Overlay rejects.
        Overlay(slot, static_cast<int>(Sprites.Items().size()) - 1, &DirtPosition);
        return;
    }
    if (key != "DragonMask" && key != "OtherMask" && key != "GasMask")
        return;
    const SaveHelper63* h = SaveHelper.Get();
    if (!h)
    {
        engine::Log::Error("InventoryChanger: no SaveHelper63 is set on " + GetGameObject()->Name());
        return;
    }
    // A negative index means no such part and is skipped. Eyes sprites sit 3 places after the face
    // ones, while positions count from 0 in both lists: EyesIndex 1 draws sprite 4 at
    // EyesPositions[1], and FaceIndex 2 draws sprite 2 at FacePositions[2].
    if (h->EyesIndex >= 0)
        Overlay(slot, h->EyesIndex + 3, At(EyesPositions, h->EyesIndex));
    if (h->FaceIndex >= 0)
        Overlay(slot, h->FaceIndex, At(FacePositions, h->FaceIndex));
}

} // namespace location6
