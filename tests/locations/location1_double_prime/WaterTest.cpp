/*
 * Checks how water moves between buckets, from a spout into a bucket, and from a bucket into a
 * trap that needs an exact amount. Buckets keep their amount as a whole number and show it with
 * one sprite for each level, so tests compare both the number and the picture. The carried bucket
 * is the giver and the object used is the receiver. Tests set places and hands directly instead of
 * walking the player there.
 */
#include <gtest/gtest.h>

#include "core/inventory/HandObjectPlaceLightup.h"
#include "engine/object/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location1_double_prime/Bucket.h"
#include "locations/location1_double_prime/Trap.h"
#include "locations/location1_double_prime/WaterFiller.h"
#include "tests/locations/location1_double_prime/GunFixture.h"

namespace
{

using location1pp::Bucket;

class WaterTest : public l1pp_tests::GunFixture
{
protected:
    // Each call makes a new sprite object. The contents are alike, but the tests compare pointers,
    // so every level and trap picture can be told apart.
    static std::shared_ptr<engine::Sprite> Picture()
    {
        return std::make_shared<engine::Sprite>("level", nullptr, engine::Rect{0, 0, 1, 1});
    }
    Bucket* MakeBucket(const std::string& name, int capacity, int water)
    {
        Bucket* b = AddInteractable<Bucket>(name, 0, 0.5f);
        b->InventoryObject = std::make_shared<InventoryObject>();
        b->InventoryObject->Key = name;
        b->InventoryObject->HandObject = true;
        b->MaxWaterAmount = capacity;
        b->_waterAmount = water;
        b->WaterRenderer = engine::GameObject::Create(name + "Water")->AddComponent<engine::SpriteRenderer>();
        // Levels run from 0 to the capacity inclusive, so a bucket of 3 needs 4 sprites.
        b->LevelSprites = engine::Array<std::shared_ptr<engine::Sprite>>::New(static_cast<size_t>(capacity + 1));
        for (int i = 0; i <= capacity; ++i)
            b->LevelSprites[static_cast<size_t>(i)] = Picture();
        return b;
    }
    void Carry(InventoryOnFloorObject* o) { player->ObjectInHands = o; }
    static bool Shows(const Bucket* b, int level)
    {
        return b->WaterRenderer->sprite() == b->LevelSprites[static_cast<size_t>(level)];
    }

    // Passing false returns the trap switched off, so a test can give its item a picture before
    // the trap first wakes.
    location1pp::Trap* MakeTrap(bool active = true)
    {
        engine::GameObject* o = Off("Trap");
        auto* trap = o->AddComponent<location1pp::Trap>();
        trap->ConnectedToEdge = map->EdgeAt(1);
        trap->EdgeT = 0.5f;
        trap->Active = true;
        trap->ToAdd = std::make_shared<InventoryObject>();
        trap->ToAdd->Key = "Gear";
        trap->SpriteRenderer = engine::GameObject::Create("TrapPicture")->AddComponent<engine::SpriteRenderer>();
        trap->LowWater = Picture();
        trap->NeededWater = Picture();
        trap->TooMuchWater = Picture();
        trap->ToDisable = engine::GameObject::Create("TrapCover");
        o->SetActive(active);
        return trap;
    }
};

// The amount moved is the smaller of what is carried and what still fits. With 5 carried into 1 of
// 3, room is 2, so 3 stay and the floor bucket is full. With 2 into an empty 3, both units move.
// An empty giver or a full receiver changes nothing.
TEST_F(WaterTest, PouringMovesWhatFitsAndWhatTheCarriedBucketHolds)
{
    struct Case
    {
        int carried, floor, floorCapacity, carriedAfter, floorAfter;
    };
    const Case cases[] = {{5, 1, 3, 3, 3}, {2, 0, 3, 0, 2}, {0, 1, 3, 0, 1}, {4, 3, 3, 4, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.carried << " into " << c.floor << " of " << c.floorCapacity);
        Bucket* big = MakeBucket("Big", 5, c.carried);
        Bucket* small = MakeBucket("Small", c.floorCapacity, c.floor);
        Frames(1);
        Carry(big);
        small->OnUse();
        EXPECT_EQ(big->GetWaterAmount(), c.carriedAfter);
        EXPECT_EQ(small->GetWaterAmount(), c.floorAfter);
        EXPECT_TRUE(Shows(small, c.floorAfter));
        // Leaves the hands empty before the next case makes its own buckets.
        Carry(nullptr);
    }
}

// Both places lie on edge 1, and 0.3 is near the watched 0.25 but does not count. At 0.25 the
// bucket is filled to its capacity, from 2 to 5, not by a fixed amount.
TEST_F(WaterTest, OnlyABucketSetDownAtTheSpoutsExactEdgeAndParameterIsFilled)
{
    Bucket* bucket = MakeBucket("Big", 5, 2);
    auto* filler = engine::GameObject::Create("Spout")->AddComponent<location1pp::WaterFiller>();
    filler->Buckets = engine::Array<engine::Handle<Bucket>>::Of({engine::Handle<Bucket>(bucket)});
    filler->EdgeToWatch = map->EdgeAt(1);
    filler->EdgeTToWatch = 0.25f;
    auto* beside = AddInteractable<HandObjectPlaceLightup>("Beside", 1, 0.3f);
    auto* spout = AddInteractable<HandObjectPlaceLightup>("SpoutPlace", 1, 0.25f);
    Frames(1);
    bucket->ConnectedToPlace = beside;
    // Raising the event by hand stands for setting the bucket down, so the place has to be
    // assigned first.
    bucket->ObjectWasPutOnFloorEvent.Invoke(bucket);
    EXPECT_EQ(bucket->GetWaterAmount(), 2);
    bucket->ConnectedToPlace = spout;
    bucket->ObjectWasPutOnFloorEvent.Invoke(bucket);
    EXPECT_EQ(bucket->GetWaterAmount(), 5);
    EXPECT_TRUE(Shows(bucket, 5));
}

// Any amount is poured out completely, so a wrong one costs the water. At 4 the trap also gives
// its item and switches off both buckets and the cover; at 3 or 5 just its picture changes.
TEST_F(WaterTest, ExactlyFourUnitsWorkTheTrapLessOrMoreOnlyChangeItsPicture)
{
    struct Case
    {
        int water;
        bool works;
    };
    for (const Case& c : {Case{3, false}, Case{5, false}, Case{4, true}})
    {
        SCOPED_TRACE(c.water);
        Bucket* big = MakeBucket("Big", 5, c.water);
        Bucket* small = MakeBucket("Small", 3, 1);
        location1pp::Trap* trap = MakeTrap();
        trap->BucketLarge = big;
        trap->BucketSmall = small;
        auto* place = AddInteractable<HandObjectPlaceLightup>("Spot", 1, 0.4f);
        auto* holder = engine::GameObject::Create("SpotHolder");
        place->KeyToObjectHolder.Set("Big", holder->GetTransform());
        big->ConnectedToPlace = place;
        // Starting in the hands makes the later parent check meaningful: a solved trap has to move
        // the bucket back to its last place.
        big->GetTransform()->SetParent(cube->InHandsTransform.Get());
        Frames(1);
        Carry(big);
        trap->OnUse();
        EXPECT_EQ(big->GetWaterAmount(), 0);
        const auto& shown = trap->SpriteRenderer->sprite();
        EXPECT_EQ(shown, c.water == 3 ? trap->LowWater : c.water == 4 ? trap->NeededWater : trap->TooMuchWater);
        const auto& items = player->PlayerInventory->InventoryObjects;
        // The null and length checks come first because an inventory without items has no last
        // element to read. The comparison is by pointer, so another item with the key "Gear" would
        // not pass.
        const bool gotGear = !items.IsNull() && items.Length() > 0 && items[items.Length() - 1] == trap->ToAdd;
        EXPECT_EQ(gotGear, c.works);
        EXPECT_EQ(big->GetGameObject()->ActiveSelf(), !c.works);
        EXPECT_EQ(small->GetGameObject()->ActiveSelf(), !c.works);
        EXPECT_EQ(trap->ToDisable->ActiveSelf(), !c.works);
        if (c.works)
        {
            EXPECT_EQ(big->GetTransform()->parent(), place->HolderFor("Big")) << "left at its last place, not in the hands";
        }
        Carry(nullptr);
    }
}

// The trap has to remember the picture from when it was switched on. The item is then replaced by
// one without a picture, and the first frame must put the remembered one back.
TEST_F(WaterTest, TheTrapRefusesOtherCarriedThingsAndKeepsItsItemsPictureAfterARestore)
{
    location1pp::Trap* trap = MakeTrap(false);
    auto picture = Picture();
    trap->ToAdd->Sprite = picture;
    trap->GetGameObject()->SetActive(true);
    trap->ToAdd = std::make_shared<InventoryObject>(); // as a restore writes it back: no picture
    trap->ToAdd->Key = "Gear";
    Frames(1);
    EXPECT_EQ(trap->ToAdd->Sprite, picture);

    auto* stone = AddInteractable<InventoryOnFloorObject>("Stone", 0, 0.2f);
    Carry(stone);
    const int refusals = FalseGestures();
    trap->OnUse();
    EXPECT_EQ(FalseGestures(), refusals + 1);
    // A refused object must leave the trap without any of its three pictures.
    EXPECT_FALSE(trap->SpriteRenderer->sprite());
}

} // namespace
