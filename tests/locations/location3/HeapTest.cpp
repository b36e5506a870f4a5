// The junk heap, the coffee grinder's restore, the diving suit and its ticket, and the trampoline.

#include <gtest/gtest.h>

#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/inventory/InventoryObject.h"
#include "core/movement/Edge.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "core/movement/AnMovementMainObject.h"
#include "locations/location3/BatutCube.h"
#include "locations/location3/Bowl.h"
#include "locations/location3/CoffeeGrinder.h"
#include "locations/location3/JunkHeap.h"
#include "locations/location3/Pepper.h"
#include "locations/location3/Scafandr.h"
#include "locations/location3/Ticket31.h"
#include "locations/location3/TicketsCounter.h"
#include "locations/location3/Trampoline.h"
#include "tests/locations/location3/Location3Fixture.h"

namespace location3_tests
{
namespace
{

using namespace InteractableObjects::Location3;

// Tests the objects around the junk heap by dropping items on them or using them directly, then
// stepping the clock until states, clips and colliders settle. The helpers that build the heap,
// the suit and the bowl leave the first step to the caller, so saved fields and mutual links can
// be set before the start code runs. Loads are checked by making a second object and giving it
// saved values. The trampoline has its own fixture, which does its step itself and takes the saved
// situation as arguments.
class HeapTest : public Location3Fixture
{
protected:
    // No step is taken here, so the caller can still restore fields. Each call also replaces the
    // fixture's skeleton, sounds and completion object, so Shown and the other checks then refer
    // to the newest heap.
    JunkHeap* MakeHeap()
    {
        heapSkeleton = Skel("HeapSkeleton",
                            {{"02 - idle 1 item", 1.0f}, {"03 - idle 2 items", 1.0f}, {"04 - idle 3 items", 1.0f},
                             {"05 - cube put 1 item", 1.0f}, {"06 - cube put 2 item", 1.0f},
                             {"07 - cube put 3 item", 1.0f}, {"09- girl put 2 item", 1.0f},
                             {"10- girl put 3 item", 1.0f}, {"test_jump1", 1.0f}},
                            {"bowl", "plate", "stool", "pepper", "staff"}, {"bowl", "plate", "stool"});
        heapSounds = Sounds("HeapSounds");
        completed = engine::GameObject::Create("HopChain");
        completed->SetActive(false);
        JunkHeap* h = AddInteractable<JunkHeap>("Heap", 1, 0.5f);
        h->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        h->Animator = heapSkeleton;
        h->SoundHelper = heapSounds;
        h->ToEnableOnCompletion = completed;
        return h;
    }
    // Returns the name of what hangs in the slot, not the slot's own name. A missing slot and an
    // empty one both give an empty string, so a misspelt slot name looks like an empty slot.
    std::string Shown(const char* slot) const
    {
        engine::Slot* s = heapSkeleton->GetSkeleton()->FindSlot(slot);
        return s && s->GetAttachment() ? s->AttachmentName() : std::string();
    }

    // Adds the body clip for an unreachable object to the base set; the pepper test needs it.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        auto keys = Location3Fixture::BodyAnimations();
        keys.push_back({"too_far", {"l3 - too far", 0.5f}});
        return keys;
    }

    engine::SkeletonAnimation* heapSkeleton = nullptr;
    SoundHelperObject* heapSounds = nullptr;
    engine::GameObject* completed = nullptr;
};

TEST_F(HeapTest, ItemsFillTheSlotsInTheOrderGivenAndALoadShowsTheSame)
{
    JunkHeap* heap = MakeHeap();
    E().Step();
    // This order differs from that of the slots bowl, plate, stool, so the slots are filled by
    // arrival: the first item, the stool, ends up in the slot called "bowl".
    const char* order[] = {"stool", "bowl", "plate"};
    // The clip numbers do not rise with the count: the second drop plays "l3 - junk 3" and the
    // third "l3 - junk 2".
    const char* gestures[] = {"l3 - junk 1", "l3 - junk 3", "l3 - junk 2"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(order[i]);
        // The next item is given only once the player is idle, because the gesture of the previous
        // one is still running.
        StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0);
        const int before = PlayerCheckpoints();
        heap->OnDropReached(Item(order[i]));
        EXPECT_EQ(Playing(girl), gestures[i]);
        // Exactly one checkpoint belongs to each drop, and it is made in the call itself, before
        // any step.
        EXPECT_EQ(PlayerCheckpoints(), before + 1);
        EXPECT_TRUE(Requested(heapSounds, "put_item" + std::to_string(i + 1) + "_girl"));
        // The cast relies on the three filled states having the consecutive values 10, 11 and 12,
        // so the third item waits for state 12.
        ASSERT_TRUE(StepFor([&] { return heap->CurrentStateID() == static_cast<StateID>(10 + i); }, 3.0));
    }
    // Dropped items leave the inventory; with the third one the heap is complete, the follow-up
    // object is enabled and the heap stops taking clicks or drops.
    EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), 0u);
    EXPECT_EQ(Shown("bowl"), "stool");
    EXPECT_EQ(Shown("plate"), "bowl");
    EXPECT_EQ(Shown("stool"), "plate");
    EXPECT_TRUE(completed->ActiveSelf());
    EXPECT_FALSE(heap->GetComponent<engine::BoxCollider2D>()->IsEnabled());

    // The values are read from the first heap and written into the second, so the test checks that
    // what is saved is enough to rebuild the picture.
    const auto first = Saved<std::string>(heap, "_first");
    const auto second = Saved<std::string>(heap, "_second");
    const auto third = Saved<std::string>(heap, "_third");
    JunkHeap* loaded = MakeHeap();
    Restore(loaded, "_itemsCount", 3);
    Restore(loaded, "_first", first);
    Restore(loaded, "_second", second);
    Restore(loaded, "_third", third);
    // The count and names do not carry the state machine's position; the transition is restored
    // too, and everything is in place before the single step.
    loaded->CurrentTransition = Transition::ObjectInteracted3;
    E().Step();
    EXPECT_EQ(Shown("bowl"), "stool");
    EXPECT_EQ(Shown("plate"), "bowl");
    EXPECT_EQ(Shown("stool"), "plate");
    // The load must fill just the three item slots and leave the pepper's slot empty.
    EXPECT_EQ(Shown("pepper"), "");
    EXPECT_EQ(Playing(heapSkeleton), "04 - idle 3 items");
    EXPECT_EQ(loaded->CurrentStateID(), StateID::ObjectInteracted3);
}

TEST_F(HeapTest, TheCubeHearsTheDropAndTheArrivalTheGirlOnlyTheArrival)
{
    JunkHeap* heap = MakeHeap();
    BecomeCube();
    // The same item reference serves the drop and the arrival, as these are two stages of one
    // action.
    InventoryObjectRef bowl = Item("bowl");
    heap->OnDropObject(bowl);
    // In cube form the drop already makes a sound, before the arrival brings the second sound and
    // the skeleton's clip.
    EXPECT_TRUE(Requested(heapSounds, "put_item1_cube"));
    heap->OnDropReached(bowl);
    EXPECT_TRUE(Requested(heapSounds, "put_item_1"));
    EXPECT_EQ(Playing(heapSkeleton), "05 - cube put 1 item");
    EXPECT_FALSE(heap->OnDropObject(Item("Pepper"))) << "only the three junk items";
}

TEST_F(HeapTest, AGrinderSavedOpenWithThePepperInComesBackInItsPepperIdle)
{
    struct Case
    {
        Transition saved;
        bool pepper;
        StateID state;
    };
    // The same saved transition leads to two states: ObjectInteracted1 with the pepper inside
    // becomes ObjectInteracted3, and without it stays ObjectInteracted1. An untouched grinder
    // stays initial.
    const Case cases[] = {{Transition::ObjectInteracted1, true, StateID::ObjectInteracted3},
                          {Transition::ObjectInteracted1, false, StateID::ObjectInteracted1},
                          {Transition::ObjectInitial, false, StateID::ObjectInitial}};
    for (const Case& c : cases)
    {
        auto* grinder = AddInteractable<CoffeeGrinder>("Grinder", 1, 0.8f);
        auto* collider = grinder->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        grinder->Animator = Skel("GrinderSkeleton", {{"idle", 1.0f}, {"idle_pepper", 1.0f}});
        grinder->CurrentTransition = c.saved;
        Restore(grinder, "_pepperInside", c.pepper);
        E().Step();
        EXPECT_EQ(grinder->CurrentStateID(), c.state);
        // The collider is off only in the pepper state, where nothing more can be put in.
        EXPECT_EQ(collider->IsEnabled(), c.state != StateID::ObjectInteracted3);
        EXPECT_EQ(grinder->OnDropObject(Item("bowl")), false) << "the grinder takes only the pepper";
        // The step after Destroy lets the engine finish the removal, so the next case does not
        // meet the previous grinder.
        engine::Engine::Destroy(grinder->GetGameObject());
        E().Step();
    }
}

TEST_F(HeapTest, ThePepperIsOutOfReachFromTheGroundAndStaysWhereItIs)
{
    JunkHeap* heap = MakeHeap();
    // The heap shows its own pepper object, separate from the one that is clicked; a refused grab
    // must leave both visible.
    auto* heapPepper = engine::GameObject::Create("HeapPepper");
    heap->PepperToHide = heapPepper;
    auto* chain = engine::GameObject::Create("HopChain")->AddComponent<AnMovementMainObject>();
    Pepper* pepper = AddInteractable<Pepper>("Pepper", 1, 0.5f);
    // The pepper belongs to a hop chain the player is not on, so a click from the ground is
    // answered by the "too far" gesture.
    pepper->ConnectedToObject = chain;
    pepper->Heap = heap;
    pepper->Animator = Skel("PepperSkeleton", {{"girl grab", 0.5f}});
    pepper->ObjectToAdd = std::make_shared<InventoryObject>();
    pepper->ObjectToAdd->Key = "Pepper";
    E().Step();

    pepper->OnMouseClick();
    EXPECT_EQ(Playing(girl), "l3 - too far");
    EXPECT_FALSE(pepper->Active);
    EXPECT_FALSE(input->GlobalBlocked);
    // One second is twice the length of both the refusal and the grab clip, so a grab that had
    // wrongly begun would have shown its effect by now.
    StepSeconds(1.0);
    EXPECT_TRUE(pepper->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(heapPepper->ActiveSelf());
    EXPECT_FALSE(Holds("Pepper"));
}

TEST_F(HeapTest, TheTakenBowlIsRememberedByTheSuitAndStaysAwayAfterALoad)
{
    // The suit is not stepped here because the bowl still has to be linked to it; BowlTaken must
    // already be set when that step comes.
    auto makeSuit = [&](bool bowlTaken) {
        auto* suit = AddInteractable<Scafandr>("Suit", 1, 0.6f);
        suit->Animator = Skel("SuitSkeleton", {{"02 - open", 0.5f}}, {"ticket"});
        Restore(suit, "BowlTaken", bowlTaken);
        return suit;
    };
    // The bowl and the suit refer to each other: the bowl reports its taking to the suit, and the
    // suit can hide the bowl after a load.
    auto makeBowl = [&](Scafandr* suit) {
        Bowl* bowl = AddInteractable<Bowl>("Bowl", 1, 0.4f);
        bowl->InventoryObject = std::make_shared<InventoryObject>();
        bowl->InventoryObject->Key = "bowl";
        bowl->ToDestroyTimeIfGirl = 0.2f;
        bowl->Scafandr = suit;
        suit->Bowl = bowl->GetGameObject();
        return bowl;
    };
    Scafandr* suit = makeSuit(false);
    Bowl* bowl = makeBowl(suit);
    E().Step();
    // The use is made from the idle state, so the player is given up to 3 s to settle first.
    ASSERT_TRUE(StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0));
    bowl->OnUse();
    ASSERT_TRUE(StepFor([&] { return Holds("bowl"); }, 2.0));
    EXPECT_TRUE(suit->BowlTaken);
    EXPECT_FALSE(bowl->GetGameObject()->ActiveSelf());

    // Nothing is restored on the second bowl itself; the suit's flag alone has to hide it during
    // the first step.
    Scafandr* loaded = makeSuit(true);
    Bowl* again = makeBowl(loaded);
    E().Step();
    EXPECT_FALSE(again->GetGameObject()->ActiveSelf());
}

TEST_F(HeapTest, TheMagnetOpensTheSuitWithACheckpointFirstAndTheTicketCounts)
{
    auto* suitSkeleton = Skel("SuitSkeleton", {{"02 - open", 0.5f}, {"03 - samuraj near", 0.5f}}, {"ticket"});
    auto* ticketSkeleton = Skel("HatchTicket", {{"02 - open", 0.5f}});
    // The hatch ticket and its collider start inactive, so their later activation can be traced to
    // the opening.
    ticketSkeleton->GetGameObject()->SetActive(false);
    auto* ticketColliderObject = engine::GameObject::Create("TicketCollider");
    auto* ticketCollider = ticketColliderObject->AddComponent<engine::BoxCollider2D>();
    ticketColliderObject->SetActive(false);
    auto* suit = AddInteractable<Scafandr>("Suit", 1, 0.6f);
    suit->Animator = suitSkeleton;
    suit->TicketAnimator = ticketSkeleton;
    suit->Collider = suit->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    suit->TicketCollider = ticketCollider;
    auto* ticket = AddInteractable<Ticket31>("Ticket31", 1, 0.6f);
    ticket->InventoryObject = std::make_shared<InventoryObject>();
    ticket->InventoryObject->Key = "Ticket";
    ticket->Scafandr = suit;
    auto* counter = engine::GameObject::Create("Tickets")->AddComponent<TicketsCounter>();
    ticket->TicketsCounter = counter;
    suit->Ticket = ticket->GetGameObject();
    E().Step();

    // The checkpoint and the open flag are both set within the drop call, ahead of the suit's
    // clip, so that checkpoint is not left waiting on the animation.
    const int before = PlayerCheckpoints();
    suit->OnDropReached(Item("Magnet"));
    EXPECT_EQ(PlayerCheckpoints(), before + 1);
    EXPECT_TRUE(suit->Open());
    EXPECT_EQ(Playing(girl), "l3 - magnet action");
    // The suit's own clip is looked for after about half a second, during the player's magnet
    // gesture, and the ticket's skeleton appears along with it.
    StepSeconds(0.55);
    EXPECT_EQ(Playing(suitSkeleton), "02 - open");
    EXPECT_TRUE(ticketSkeleton->GetGameObject()->ActiveSelf());
    // In total 1.15 s have passed and the 0.5 s opening is over. The suit's collider then gives
    // way to the ticket's, so clicks reach the ticket instead of the suit.
    StepSeconds(0.6);
    EXPECT_FALSE(suit->Collider->IsEnabled());
    EXPECT_TRUE(ticketColliderObject->ActiveSelf());

    StepFor([&] { return player->CurrentStateID() == StateID::PlayerIdle; }, 3.0);
    ticket->OnUse();
    // Taking the ticket has three results that must agree: the counter rises to 1, the suit
    // remembers it and the suit's ticket slot is emptied.
    ASSERT_TRUE(StepFor([&] { return counter->Count() == 1; }, 3.0));
    EXPECT_TRUE(suit->TicketTaken());
    EXPECT_FALSE(SlotShown(suitSkeleton, "ticket"));
}

// The colliders list is filled by MakeTrampoline and never cleared, so a test calls it once; a
// second call would make On return ten characters.
class TrampolineTest : public Location3Fixture
{
protected:
    // `onTopAt`: a load with the girl on top of the jump point of that index (none when negative).
    void MakeTrampoline(bool inHands = false, int onTopAt = -1)
    {
        auto* holder = engine::GameObject::Create("Holder")->GetTransform();
        // The height of 2 is distinctive, so a test can tell that the block has been put back at
        // this holder.
        holder->SetPosition({1.0f, 2.0f, 0.0f});
        place = AddInteractable<HandObjectPlaceLightup>("Place0", 0, 0.2f);
        // The key must match the block's inventory key below, or the place would have no holder
        // for it.
        place->KeyToObjectHolder.dictionary().Set("batut", holder);
        block = AddInteractable<BatutCube>("Block", 1, 0.8f);
        block->InventoryObject = std::make_shared<InventoryObject>();
        block->InventoryObject->Key = "batut";
        block->InventoryObject->HandObject = true;
        block->InitialEdge = map->EdgeAt(0);
        block->InitialPlace = place;
        block->Places = engine::Array<engine::Handle<HandObjectPlaceLightup>>::Of({place});
        auto* tObject = engine::GameObject::Create("Trampoline");
        // The object stays inactive while its component is wired and is activated at the end, so
        // its start code does not run on empty references.
        tObject->SetActive(false);
        trampoline = tObject->AddComponent<Trampoline>();
        trampoline->InventoryObjectToLookAfter = block;
        trampoline->BatutCube = block;
        trampoline->InHands = inHands;
        if (onTopAt >= 0)
        {
            trampoline->PlayerOnTop = true;
            trampoline->PointIndex = onTopAt;
        }
        block->Trampoline = trampoline;
        for (int i = 0; i < 5; ++i)
        {
            colliders.push_back(engine::GameObject::Create("Jump" + std::to_string(i))->AddComponent<engine::BoxCollider2D>());
            // All jump colliders begin switched off, so each one found on was chosen by the
            // trampoline.
            colliders.back()->SetEnabled(false);
        }
        trampoline->JumpPointsColliders = engine::Array<engine::Handle<engine::Collider2D>>::New(5);
        for (size_t i = 0; i < 5; ++i)
            trampoline->JumpPointsColliders[i] = colliders[i];
        take = engine::GameObject::Create("Take")->AddComponent<engine::BoxCollider2D>();
        trampoline->CubeTakeCollider = take;
        tObject->SetActive(true);
        E().Step();
    }
    // Character i stands for collider i, so "00001" means that only the jump point with index 4 is
    // on.
    std::string On() const
    {
        std::string s;
        for (auto* c : colliders)
            s += c->IsEnabled() ? '1' : '0';
        return s;
    }

    HandObjectPlaceLightup* place = nullptr;
    BatutCube* block = nullptr;
    Trampoline* trampoline = nullptr;
    std::vector<engine::BoxCollider2D*> colliders;
    engine::BoxCollider2D* take = nullptr;
};

TEST(TrampolineColliders, TheBlocksPlaceChoosesTheJumpCollider)
{
    struct Case
    {
        int edge;
        float t;
        int on;
    };
    // Edge 0 gives collider 0 below the middle and 2 above it; edge 1 gives 4 above the middle and
    // none below. Exactly 0.5 chooses nothing on either edge, and an edge outside these two gives
    // -1, the mark for none.
    const Case cases[] = {{0, 0.2f, 0}, {0, 0.7f, 2}, {1, 0.7f, 4}, {0, 0.5f, -1}, {1, 0.5f, -1}, {1, 0.2f, -1}, {2, 0.9f, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(Trampoline::JumpColliderFor(c.edge, c.t), c.on) << c.edge << " " << c.t;
}

TEST_F(TrampolineTest, TheFormArrangesTheCollidersAndAFadeBringsTheBlockBack)
{
    MakeTrampoline();
    // The block is made with edge 1 and 0.8, which lies above the middle and so picks collider 4.
    EXPECT_EQ(On(), "00001") << "the girl: the jump point of the block's place";
    EXPECT_FALSE(take->IsEnabled());
    // The colliders depend on the form: the girl gets a jump point, the cube gets the one for
    // taking the block. The step lets the trampoline notice the change.
    BecomeCube();
    E().Step();
    EXPECT_EQ(On(), "00000");
    EXPECT_TRUE(take->IsEnabled());

    int faded = 0;
    // The counter tells the test when the fade-in has finished; by then the block must be back in
    // place.
    fader->FadedInDelegate.Add([&] { ++faded; });
    fader->FadeIn(false, 4.0f);
    ASSERT_TRUE(StepFor([&] { return faded > 0; }, 2.0));
    EXPECT_EQ(block->ConnectedToEdge.Get(), map->EdgeAt(0));
    // The block moves from 0.8 to 0, on its InitialEdge and at the holder of its InitialPlace, and
    // PointIndex returns to 0 to match.
    EXPECT_FLOAT_EQ(block->EdgeT, 0.0f);
    EXPECT_FLOAT_EQ(block->GetTransform()->position().y, 2.0f);
    EXPECT_EQ(trampoline->PointIndex, 0);
}

TEST_F(TrampolineTest, ALoadOnAJumpPointThatIsNotThereStandsTheGirlOnTheFloorWithALine)
{
    // 7 is beyond both the single place and the five jump points, so neither list can supply it.
    MakeTrampoline(false, 7);
    EXPECT_FALSE(trampoline->PlayerOnTop);
    EXPECT_EQ(trampoline->PointIndex, 0);
    // The index names the block's place too: that falls back first, then the girl's jump point.
    EXPECT_TRUE(Logs().ContainsSubstring("no place 7 for the block"));
    EXPECT_TRUE(Logs().ContainsSubstring("no jump point 0 for the girl on top"));
}

TEST_F(TrampolineTest, ALoadWithTheBlockInTheCubesHandsGivesItBack)
{
    // The form is changed before the trampoline is built, because its start code hands the block
    // over and only the cube can be holding it.
    BecomeCube();
    MakeTrampoline(true);
    EXPECT_EQ(player->ObjectInHands.Get(), block);
}

} // namespace
} // namespace location3_tests
