/*
 * Checks that an item record replaced by a restore gets back the picture the scene gave it. Both
 * cases follow the same order: fill the record with a picture, activate the object, swap in a
 * record holding only the key, then step one frame. The comparison is on the shared pointer, so
 * the very same sprite has to return.
 */
#include <gtest/gtest.h>

#include "core/movement/AnMovementWithSteps.h"
#include "engine/render/Sprite.h"
#include "locations/location5/Handle.h"
#include "locations/location5/IcePlace.h"
#include "tests/locations/location5/Location5Fixture.h"

namespace
{

using location5_tests::Location5Fixture;
namespace L5 = InteractableObjects::Location5;

class SavedItemsTest : public Location5Fixture
{
protected:
    // A record as a restore writes it: the saved key, no picture.
    static InventoryObjectRef Restored(const char* key)
    {
        auto item = std::make_shared<InventoryObject>();
        item->Key = key;
        return item;
    }
};

// Saved item records come back without their pictures; the slot's picture of the scene is kept.
TEST_F(SavedItemsTest, RestoredItemRecordsGetTheScenesPictureBack)
{
    auto picture = std::make_shared<engine::Sprite>("handle", nullptr, engine::Rect{});
    engine::GameObject* h = Held("Handle");
    auto* handle = h->AddComponent<L5::Handle>();
    handle->ObjectToAdd = Restored("Handle");
    handle->ObjectToAdd->Sprite = picture;
    // Activation happens while the full record is in place, the one moment the component can see
    // the picture before the swap.
    h->SetActive(true);
    // The new record has the same key but a null Sprite, so a picture found after the frame must
    // have been put there by the component.
    handle->ObjectToAdd = Restored("Handle");
    Frames(1);
    EXPECT_EQ(handle->ObjectToAdd->Sprite, picture);

    auto ice = std::make_shared<engine::Sprite>("ice", nullptr, engine::Rect{});
    engine::GameObject* p = Held("IcePlace");
    auto* slot = p->AddComponent<L5::IcePlace>();
    slot->Movement = engine::GameObject::Create("Steps")->AddComponent<AnMovementWithSteps>();
    slot->CurrentObject = Restored("Ice1");
    slot->CurrentObject->Sprite = ice;
    p->SetActive(true);
    // Same swap for the ice slot, here on CurrentObject; the key is checked too, since only the
    // picture may be filled in.
    slot->CurrentObject = Restored("Ice1");
    Frames(1);
    EXPECT_EQ(slot->CurrentObject->Sprite, ice);
    EXPECT_EQ(slot->CurrentObject->Key, "Ice1") << "the saved record itself stays";
}

} // namespace
