// The monster cage, its horn, the trader's key and the pot, and the walkway's input blocker.

#include <gtest/gtest.h>

#include "core/inventory/InventoryObject.h"
#include "core/movement/EdgeObstacleDelayed.h"
#include "engine/physics/BoxCollider2D.h"
#include "locations/location3/ControllBlocker.h"
#include "locations/location3/Honk.h"
#include "locations/location3/MonsterCage.h"
#include "locations/location3/Pot.h"
#include "locations/location3/TradersKey.h"
#include "locations/location3/Trader.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using namespace InteractableObjects::Location3;

// Holds one cage with the objects around it. MakeCage fills the pointers and overwrites them on a
// repeated call, so a test that builds several cages has to destroy the old one first.
class CageTest : public Location3Fixture
{
protected:
    // The arguments stand in for a saved game. They are written before the first step, so the cage
    // starts up from them just as after a load.
    MonsterCage* MakeCage(Transition saved = Transition::ObjectInitial, bool plateTaken = false)
    {
        // The trader comes first because the cage is given a pointer to it below.
        MakeTrader();
        cageSkeleton = Skel("CageSkeleton",
                            {{"dog_idle_inside", 1.0f}, {"dog_reaction_closed", 1.0f}, {"cage_opening", 0.5f},
                             {"dog_to_hills", 0.5f}, {"no_key", 0.5f}, {"dog_to_cage", 1.0f}},
                            {"plate"});
        cageSounds = Sounds("CageSounds");
        potObject = engine::GameObject::Create("PotByTheCage");
        cage = AddInteractable<MonsterCage>("Cage", 1, 0.2f);
        cage->Animator = cageSkeleton;
        cage->Trader = trader;
        cage->SoundHelper = cageSounds;
        cage->PotToHide = potObject;
        cage->Collider = cage->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        cage->CurrentTransition = saved;
        // The private field is reached through its name as a string, so renaming it in the cage
        // means changing this text too.
        Restore(cage, "_plateTaken", plateTaken);
        E().Step();
        // Stepping alone is not relied on to start the trader, so it is started by hand; the
        // second step lets both objects run with it started.
        trader->HandStart();
        E().Step();
        return cage;
    }
    // Gives null when nothing plays on that track, which the tests use to see that a reaction has
    // been cleared.
    engine::TrackEntry* Track(int track) const { return cageSkeleton->GetAnimationState()->GetCurrent(track); }

    engine::SkeletonAnimation* cageSkeleton = nullptr;
    SoundHelperObject* cageSounds = nullptr;
    engine::GameObject* potObject = nullptr;
    MonsterCage* cage = nullptr;
};

TEST_F(CageTest, TheLockReactsWithTheFormsGestureAndClearsTwoSecondsLater)
{
    struct Case
    {
        bool cube;
        float delay;
        const char* sound;
    };
    // The girl has to come first: the loop turns the player into the cube and never back.
    for (const Case c : {Case{false, 0.7f, "touch_lock_girl"}, Case{true, 0.5333894f, "touch_lock_cube"}})
    {
        SCOPED_TRACE(c.sound);
        MakeCage();
        if (c.cube)
            BecomeCube();
        cage->OnUse();
        // Checked with a stopping assertion because the next lines follow the pointer.
        ASSERT_TRUE(Track(2));
        EXPECT_EQ(Track(2)->AnimationName(), "no_key");
        EXPECT_FLOAT_EQ(Track(2)->Delay(), c.delay);
        EXPECT_TRUE(Requested(cageSounds, c.sound));
        // The two waits bracket the clearing: the gesture is still on its track at 1.9 s and gone
        // by 2.1 s.
        StepSeconds(1.9);
        EXPECT_TRUE(Track(2));
        StepSeconds(0.2);
        EXPECT_FALSE(Track(2));
        // The step after the two calls lets the destruction take effect before the next round
        // builds a new cage and trader.
        engine::Engine::Destroy(cage->GetGameObject());
        engine::Engine::Destroy(trader->GetGameObject());
        E().Step();
    }
}

TEST_F(CageTest, TheHornMakesTheLockedDogBarkAndTheTraderReactThenBothCalmDown)
{
    MakeCage();
    auto* honk = AddInteractable<Honk>("Horn", 1, 0.3f);
    honk->AnimationSystem = Skel("HornSkeleton", {{"idle", 1.0f, true}, {"click", 0.3f}, {"click_cube", 0.3f}});
    honk->MonsterCage = cage;
    honk->SoundHelper = Sounds("HornSounds");
    honk->Active = true;
    E().Step();
    honk->OnUse();
    EXPECT_FALSE(honk->Usable);
    honk->OnUse(); // refused until the horn's animation ends
    // By now the bark has begun: the cage has left its initial state and its collider is off, so
    // the dog cannot be used meanwhile.
    StepSeconds(1.1);
    EXPECT_EQ(cage->CurrentStateID(), StateID::ObjectInteracted1);
    EXPECT_FALSE(cage->Collider->IsEnabled());
    // Two uses were made but one sound is counted, which proves the second was refused.
    EXPECT_EQ(Count(honk->SoundHelper.Get(), "horn_girl"), 1);
    // The reaction is handed on: when the trader starts to react, the cage is already back in its
    // initial state. The limit of 2 s keeps a broken chain from stepping forever.
    ASSERT_TRUE(StepFor([&] { return trader->CurrentStateID() == StateID::ObjectInteracted3; }, 2.0));
    EXPECT_EQ(cage->CurrentStateID(), StateID::ObjectInitial);
    EXPECT_EQ(Playing(traderSkeleton, 2), "reaction_to_dog");
    ASSERT_TRUE(StepFor([&] { return trader->CurrentStateID() == StateID::ObjectInitial; }, 2.0));
    EXPECT_TRUE(honk->Usable);
}

TEST_F(CageTest, TheKeyOpensTheCageOnceAndStaysAndItsTakingHidesTheTradersRing)
{
    MakeCage();
    auto* key = AddInteractable<TradersKey>("Key", 1, 0.9f);
    key->Trader = trader;
    key->InventoryObject = std::make_shared<InventoryObject>();
    key->InventoryObject->Key = "Key";
    auto* keyCollider = key->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    E().Step();
    key->OnUse();
    // The use only begins the taking; the key marks itself taken some time later, so the test
    // steps until the saved field turns true.
    ASSERT_TRUE(StepFor([&] { return Saved<bool>(key, "_taken"); }, 3.0));
    EXPECT_TRUE(Requested(traderSounds, "take_keys_girl"));
    EXPECT_FALSE(SlotShown(traderSkeleton, "key_ring"));
    EXPECT_FALSE(keyCollider->IsEnabled());
    EXPECT_EQ(key->OnDestroyCallback.Count(), 0u) << "the handler went with its first call";
    ASSERT_EQ(player->PlayerInventory->InventoryObjects.Length(), 1u);
    InventoryObjectRef item = player->PlayerInventory->InventoryObjects[0];

    // Lets the player finish the taking before the next drop. The result is not checked here.
    StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0);
    // Either answer will do: the drop is accepted, or the player is already walking to the cage.
    EXPECT_TRUE(cage->OnDropObject(item) || player->CurrentStateID() == StateID::PlayerMove);
    // The arrival is called directly, so the test does not depend on how long the walk takes.
    cage->OnDropReached(item);
    EXPECT_EQ(cage->CurrentStateID(), StateID::ObjectInteracted2);
    EXPECT_FALSE(cage->Active);
    EXPECT_TRUE(Requested(cageSounds, "open_girl"));
    ASSERT_TRUE(Track(0));

    // The second arrival uses the other form because its sound has another name, so it cannot be
    // confused with the first opening.
    BecomeCube();
    cage->OnDropReached(item);
    EXPECT_EQ(cage->CurrentStateID(), StateID::ObjectInteracted2) << "refused by the open cage";
    EXPECT_EQ(cage->CurrentTransition, Transition::ObjectInteracted2);
    EXPECT_TRUE(Requested(cageSounds, "open_cube")) << "the sound plays all the same";
    // Still one item after two arrivals: opening the cage does not use up the key.
    EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), 1u);
}

TEST_F(CageTest, ALoadRestoresTheCageAndHidesATakenPot)
{
    struct Case
    {
        Transition saved;
        bool plateTaken;
        StateID state;
        const char* track0;
        bool colliderOn;
    };
    // A save made during the bark loads as the plain closed cage, while the two opened states come
    // back as they were.
    const Case cases[] = {{Transition::ObjectInteracted1, false, StateID::ObjectInitial, "", true},
                          {Transition::ObjectInteracted2, true, StateID::ObjectInteracted2, "cage_opening", true},
                          {Transition::ObjectInteracted3, true, StateID::ObjectInteracted3, "dog_to_hills", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.saved));
        MakeCage(c.saved, c.plateTaken);
        EXPECT_EQ(cage->CurrentStateID(), c.state);
        EXPECT_EQ(Playing(cageSkeleton), c.track0);
        // The pot object and the plate slot on the skeleton must agree, both hidden once the plate
        // has been taken.
        EXPECT_EQ(potObject->ActiveSelf(), !c.plateTaken);
        EXPECT_EQ(SlotShown(cageSkeleton, "plate"), !c.plateTaken);
        EXPECT_FALSE(cage->Loading);
        engine::Engine::Destroy(cage->GetGameObject());
        engine::Engine::Destroy(trader->GetGameObject());
        E().Step();
    }
}

TEST_F(CageTest, TakingThePotHidesItInTheCage)
{
    MakeCage();
    auto* pot = AddInteractable<Pot>("Pot", 1, 0.1f);
    pot->Cage = cage;
    pot->SoundHelper = Sounds("PotSounds");
    pot->InventoryObject = std::make_shared<InventoryObject>();
    pot->InventoryObject->Key = "plate";
    E().Step();
    pot->OnUse();
    ASSERT_TRUE(StepFor([&] { return !SlotShown(cageSkeleton, "plate"); }, 3.0));
    // This is the same field MakeCage restores, so the pot stays hidden after a load.
    EXPECT_TRUE(Saved<bool>(cage, "_plateTaken"));
    EXPECT_TRUE(Requested(pot->SoundHelper.Get(), "take_pot_girl"));
}

TEST_F(CageTest, TheBlockerHoldsInputOnlyInsideTheWalkwayWhileTheTraderIsHome)
{
    MakeCage();
    auto* blocker = engine::GameObject::Create("Blocker")->AddComponent<ControllBlocker>();
    blocker->Trader = trader;
    blocker->MapToWatch = map;
    blocker->EdgeIndex = 1;
    obstacle->SetEnabled(false);
    struct Case
    {
        int edge;
        float t;
        Transition traderAt;
        bool before;
        bool after;
    };
    // Inside edge 1 with the trader home, input gets blocked; close to either end, 0.01 or 0.99,
    // it gets released. With the trader away, or the player on another edge, the flag keeps its
    // earlier value. The trader-away case is therefore run from both values.
    const Case cases[] = {{1, 0.5f, Transition::ObjectInitial, false, true},
                          {1, 0.01f, Transition::ObjectInitial, true, false},
                          {1, 0.99f, Transition::ObjectInitial, true, false},
                          {1, 0.5f, Transition::ObjectInteracted4, true, true},
                          {1, 0.5f, Transition::ObjectInteracted4, false, false},
                          {0, 0.5f, Transition::ObjectInitial, true, true}};
    for (const Case& c : cases)
    {
        input->Blocked = c.before;
        trader->CurrentTransition = c.traderAt;
        map->CurrentPlayerEdge = c.edge;
        map->PlayerCurrentT = c.t;
        // Called without an engine step, so the blocker reads exactly the values set above.
        blocker->Update();
        EXPECT_EQ(input->Blocked, c.after) << c.edge << " " << c.t;
    }
    // The last row leaves input blocked, so it is released before the fixture is taken down.
    input->Blocked = false;
}

} // namespace
} // namespace location3_tests
