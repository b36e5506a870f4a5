// The safe at the stall: tickets only while the trader chases, the wet one refused and kept, the
// lock rebuilt from the tickets taken, and the outro after the third.

#include <gtest/gtest.h>

#include "core/inventory/InventoryObject.h"
#include "engine/log/Log.h"
#include "locations/location3/Hills.h"
#include "locations/location3/Safe.h"
#include "locations/location3/Trader.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using InteractableObjects::Location3::Hills;
using InteractableObjects::Location3::Safe;

// Fixture for the safe. MakeSafe builds the trader, the hills, the lock and the safe in a state
// where tickets are accepted, and each test changes what it needs from there. A second call builds
// a new set and points the members at it.
class SafeTest : public Location3Fixture
{
protected:
    // The count and the state are written before the step, so the safe starts as it would after a
    // load. They are separate arguments because a save can hold a count that is one ahead of the
    // state.
    Safe* MakeSafe(int inserted = 0, Transition saved = Transition::ObjectInitial)
    {
        MakeTrader(Transition::ObjectInteracted4);
        hills = engine::GameObject::Create("Hills")->AddComponent<Hills>();
        hills->Trader = trader;
        hills->HillsAnimation = true;
        lock = Skel("SafeSkeleton", {{"lock_1", 0.5f}, {"lock_2", 0.5f}, {"Location_3_cutscene_outro2", 3.0f}});
        fakeGirl = Skel("FakeGirl", {{"Location_3_cutscene_outro_2_muhocopter", 2.0f}});
        sounds = Sounds("SafeSounds");
        Safe* s = AddInteractable<Safe>("Safe", 1, 0.5f);
        s->Hills = hills;
        s->Trader = trader;
        s->Animator = lock;
        s->FakeGirl = fakeGirl;
        s->SoundHelper = sounds;
        s->WrongAnimations = engine::List<std::string>::New({"wrong"});
        s->TicketsInserted = inserted;
        s->CurrentTransition = saved;
        E().Step();
        return s;
    }
    // Puts the item straight into the inventory and returns the same reference, so a test can drop
    // the very item the player holds.
    InventoryObjectRef Item(const std::string& key)
    {
        auto item = std::make_shared<InventoryObject>();
        item->Key = key;
        player->PlayerInventory->AddObjectToInventory(item, true);
        return item;
    }
    size_t Items() const { return player->PlayerInventory->InventoryObjects.Length(); }
    // The result of the wait is not reported: if the player is still busy after five seconds, the
    // test goes on and the later checks have to show it.
    void WaitForIdle() { StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 5.0); }

    Hills* hills = nullptr;
    engine::SkeletonAnimation* lock = nullptr;
    engine::SkeletonAnimation* fakeGirl = nullptr;
    SoundHelperObject* sounds = nullptr;
};

TEST_F(SafeTest, DryTicketsInAnyOrderTurnTheLockAtTheEndOfTheGestureAndTheThirdStartsTheOutro)
{
    // Two orders are tried so that the lock can be seen to follow the number of tickets and not
    // their names: "Ticket3" put in first still gives "lock_1".
    const std::vector<std::vector<std::string>> orders = {{"Ticket", "Ticket2", "Ticket3"},
                                                          {"Ticket3", "Ticket", "Ticket2"}};
    Safe* safe = nullptr;
    for (const auto& order : orders)
    {
        SCOPED_TRACE(order.front());
        // Each order gets a new safe and a new sound helper, so the two dry sounds are counted per
        // order.
        safe = MakeSafe();
        const char* locks[] = {"lock_1", "lock_2"};
        for (int i = 0; i < 2; ++i)
        {
            safe->OnDropReached(Item(order[static_cast<size_t>(i)]));
            EXPECT_EQ(Items(), 0u) << "the ticket leaves the inventory at the drop";
            EXPECT_EQ(safe->TicketsInserted, i + 1) << "counted at the drop";
            // For the first ticket the state is still 9 after the drop and becomes 10 when the
            // gesture ends. For the second it goes from 10 to 11.
            EXPECT_EQ(safe->CurrentStateID(), static_cast<StateID>(9 + i)) << "the state waits for the gesture";
            EXPECT_TRUE(safe->ActionInProcess);
            EXPECT_EQ(Playing(girl), "l3 - ticket girl");
            StepSeconds(1.25);
            EXPECT_FALSE(safe->ActionInProcess);
            EXPECT_EQ(Playing(lock), locks[i]);
            EXPECT_EQ(safe->CurrentStateID(), static_cast<StateID>(10 + i));
            WaitForIdle();
        }
        EXPECT_EQ(Count(sounds, "ticket_dry"), 2);
    }
    // The third ticket is dropped just once, after the loop, because the outro ends by loading
    // another scene. It starts at the drop itself, without waiting for a gesture.
    safe->OnDropReached(Item(orders.back()[2]));
    EXPECT_EQ(safe->TicketsInserted, 3);
    EXPECT_TRUE(safe->ActionInProcess);
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerCutscene);
    EXPECT_EQ(Playing(lock), "Location_3_cutscene_outro2");
    EXPECT_EQ(Playing(girl), "Location_3_cutscene_outro_1");
    EXPECT_TRUE(Requested(sounds, "cutscene_outro"));
    ASSERT_TRUE(StepFor([&] { return Logs().Contains("loading scene CutsceneGoToLocation1_ / from bundle? False"); }, 6.0));
    // The safe stays busy even after the scene load is requested, so no further ticket can come in
    // between.
    EXPECT_TRUE(safe->ActionInProcess);
}

TEST_F(SafeTest, ACubesThirdTicketTurnsHerIntoTheGirlAndTheOutroFollowsASecondLater)
{
    Safe* safe = MakeSafe(2, Transition::ObjectInteracted2);
    BecomeCube();
    safe->OnDropReached(Item("Ticket3"));
    EXPECT_EQ(player->CurrentPlayerState(), PlayerState::Girl);
    EXPECT_TRUE(Requested(sounds, "ticket_dry")) << "the sound follows the form after the switch";
    EXPECT_NE(Playing(lock), "Location_3_cutscene_outro2");
    // The two steps close in on the one-second delay: after 0.95 seconds the outro has not
    // started, after 1.05 it has.
    StepSeconds(0.95);
    EXPECT_NE(Playing(lock), "Location_3_cutscene_outro2");
    StepSeconds(0.1);
    EXPECT_EQ(Playing(lock), "Location_3_cutscene_outro2");
}

TEST_F(SafeTest, TheWetTicketIsRefusedEveryTimeAndStays)
{
    Safe* safe = MakeSafe();
    InventoryObjectRef wet = Item("Ticket_wet");
    for (int i = 1; i <= 3; ++i)
    {
        // The same ticket is offered again each time, and the sound count must rise with every
        // try, so a refusal does not wear off or fall silent.
        safe->OnDropReached(wet);
        EXPECT_EQ(Playing(girl), "l3 - wrong ticket");
        EXPECT_TRUE(safe->ActionInProcess);
        EXPECT_EQ(Count(sounds, "ticket_wet1_girl"), i);
        StepSeconds(0.85);
        EXPECT_FALSE(safe->ActionInProcess);
        WaitForIdle();
    }
    // The cube is refused too, with a sound of her own. The checks after it cover all four tries:
    // one item left, no ticket counted, state unchanged.
    BecomeCube();
    safe->OnDropReached(wet);
    EXPECT_TRUE(Requested(sounds, "ticket_wet_cube"));
    EXPECT_EQ(Items(), 1u);
    EXPECT_EQ(safe->TicketsInserted, 0);
    EXPECT_EQ(safe->CurrentStateID(), StateID::ObjectInitial);
}

TEST_F(SafeTest, NoTicketWhileTheTraderIsAtHisStallOrTheAnimalsReturn)
{
    Safe* safe = MakeSafe();
    trader->CurrentTransition = Transition::ObjectInitial;
    EXPECT_FALSE(safe->OnDropObject(Item("Ticket")));
    EXPECT_EQ(FalseGestures(), 1);
    WaitForIdle();
    // The arrival is called directly although the drop was refused, because it must check the
    // trader again for itself.
    safe->OnDropReached(player->PlayerInventory->InventoryObjects[0]);
    EXPECT_EQ(FalseGestures(), 2);
    // The trader is chasing again, so the returning animals are now the one reason left to refuse.
    trader->CurrentTransition = Transition::ObjectInteracted4;
    hills->AnimationInProcess = true;
    WaitForIdle();
    EXPECT_FALSE(safe->OnDropObject(player->PlayerInventory->InventoryObjects[0]));
    WaitForIdle();
    safe->OnDropReached(player->PlayerInventory->InventoryObjects[0]);
    // Four attempts, one through each handler for each of the two reasons, make four gestures in
    // all.
    EXPECT_EQ(FalseGestures(), 4);
    EXPECT_EQ(Items(), 1u);
    EXPECT_EQ(safe->TicketsInserted, 0);
}

TEST_F(SafeTest, TheLockIsRebuiltFromTheTicketsTaken)
{
    struct Case
    {
        int inserted;
        Transition saved;
        const char* look;
        StateID state;
    };
    // The count decides and the saved state may lag behind, since a ticket is counted at the drop
    // but the state changes after the gesture. A save between the two holds 1 with ObjectInitial
    // and must load as "lock_1" with ObjectInteracted1. With all three tickets in, the lock shows
    // no animation and the state goes back to the initial one.
    const Case cases[] = {{0, Transition::ObjectInitial, "", StateID::ObjectInitial},
                          {1, Transition::ObjectInitial, "lock_1", StateID::ObjectInteracted1},
                          {2, Transition::ObjectInteracted1, "lock_2", StateID::ObjectInteracted2},
                          {3, Transition::ObjectInteracted2, "", StateID::ObjectInitial}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.inserted);
        Safe* safe = MakeSafe(c.inserted, c.saved);
        EXPECT_EQ(Playing(lock), c.look);
        EXPECT_EQ(safe->CurrentStateID(), c.state);
        // The trader goes as well, because the next MakeSafe makes its own.
        engine::Engine::Destroy(safe->GetGameObject());
        engine::Engine::Destroy(trader->GetGameObject());
        E().Step();
    }
}

} // namespace
} // namespace location3_tests
