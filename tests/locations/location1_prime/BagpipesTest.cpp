/*
 * Checks the bagpipes puzzle from start to end: a monument is thrown aside, parts go into four
 * slots, and a snail tracks which slots are right and ends the song once all are. MakePipes links
 * these objects, and tests then set the starting state, run frames and call InitSnail where the
 * snail matters. Much of the checking concerns order: body animations change the world at an event
 * in their middle, and a restored game must look the same whichever object starts first. Other
 * tests cover the hoover and the song's timing against the music.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location1_prime/Backpipes.h"
#include "locations/location1_prime/BackpipesSlot.h"
#include "locations/location1_prime/Hoover.h"
#include "locations/location1_prime/LayerChanger.h"
#include "locations/location1_prime/Monument.h"
#include "locations/location1_prime/Snail.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

class BagpipesTest : public PrimeFixture
{
protected:
    // Events mark the moment a gesture acts: "throw" at 0.3 s of 0.6, "hand" at 0.2 s of 0.4.
    // Tests that check a state before or after that moment depend on these times.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        std::vector<location_tests::BodyKey> keys = {
            {"push", A("push_anim", 0.6f, false, {{0.3f, "throw"}})},
            {"layer_change", A("layer_change_anim", 0.4f)},
            {"dance", A("dance_anim", 0.5f)},
            {"pipe_hang", A("pipe_hang_anim", 0.5f)},
            {"pipe_hang2", A("pipe_hang2_anim", 0.6f, false, {{0.3f, "suck"}})}};
        // One put and one take gesture for each slot. They are numbered from 1 while slot indexes
        // start at 0, so slot 0 plays bolt_1.
        for (int n = 1; n <= 4; ++n)
            for (const char* k : {"bolt_", "take_bolt_"})
                keys.push_back({k + std::to_string(n), A(std::string(k) + std::to_string(n) + "_anim", 0.4f, false, {{0.2f, "hand"}})});
        return keys;
    }

    // Builds and links the whole puzzle but runs no frame, so a test can still change stored state
    // before anything starts. Call it once a test, because slots are added to the list and never
    // cleared.
    void MakePipes()
    {
        pipes = AddInteractable<Location1_::Backpipes>("Backpipes", 1, 0.5f);
        pipes->Animator = Skel(pipes->GetGameObject(), {A("still"), A("idle", 1.0f, true), A("idle_true", 1.0f, true),
                                                        A("throw_1", 0.2f), A("throw_2", 0.2f), A("throw_3", 0.2f),
                                                        A("throw_4", 0.2f), A("arrow1", 1.0f, true), A("arrow2", 1.0f, true),
                                                        A("arrow3", 1.0f, true), A("arrow4", 1.0f, true)});
        pipes->SoundHelper = Sounds("PipesSounds");
        monument = AddInteractable<Location1_::Monument>("Monument", 1, 0.5f);
        // The monument needs a collider and a sprite renderer of its own, since throwing it aside
        // switches both off.
        monument->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        monument->GetGameObject()->AddComponent<engine::SpriteRenderer>();
        monument->backpipesObject = pipes->GetGameObject();
        monument->SoundHelper = Sounds("MonumentSounds");
        pipes->Monument = monument;
        snail = AddInteractable<Location1_::Snail>("Snail", 1, 0.5f);
        snail->Animator = Skel(snail->GetGameObject(), {A("1s2_idle_nosync", 1.0f, true), A("1s2_idle_to_sync", 0.3f),
                                                        A("1s2_idle_sync", 1.0f, true)});
        snail->SoundHelper = Sounds("SnailSounds");
        snail->backpipes = pipes;
        changer = engine::GameObject::Create("LayerChanger")->AddComponent<Location1_::LayerChanger>();
        changer->Volynka = pipes->GetTransform();
        pipes->SlotScripts = engine::Array<engine::Handle<Location1_::BackpipesSlot>>::New(4);
        for (int i = 0; i < 4; ++i)
        {
            auto* slot = AddInteractable<Location1_::BackpipesSlot>("Slot" + std::to_string(i), 1, 0.5f);
            slot->Index = i;
            slot->Snail = snail;
            slot->Backpipes = pipes;
            slot->LayerChanger = changer;
            // The same slot goes into the bagpipes' array and the fixture's list at the same
            // index, which keeps slots[i], Index and SlotsCorrect[i] in line.
            pipes->SlotScripts[static_cast<size_t>(i)] = slot;
            slots.push_back(slot);
        }
    }


    // Every slot's right key, and each keyed slot already holding its part, as a restore leaves them.
    void HoldRightParts()
    {
        const char* keys[4] = {"Bolt", "Tuba", "", "Truba"};
        for (int i = 0; i < 4; ++i)
        {
            slots[static_cast<size_t>(i)]->CorrectKey = keys[i];
            // Slot 2 has an empty key, which means it is right when nothing is in it, so it gets
            // no part.
            if (!*keys[i])
                continue;
            auto held = std::make_shared<InventoryObject>();
            held->Key = keys[i];
            slots[static_cast<size_t>(i)]->InsertedObject = held;
        }
    }

    Location1_::Backpipes* pipes = nullptr;
    Location1_::Monument* monument = nullptr;
    Location1_::Snail* snail = nullptr;
    Location1_::LayerChanger* changer = nullptr;
    std::vector<Location1_::BackpipesSlot*> slots;
};

// The girl's push blocks the monument just for its duration and starts nothing. The cube's push is
// final: the collider goes off at once, the picture later, and the bagpipes start last.
TEST_F(BagpipesTest, TheGirlPushesInVainAndTheCubeFreesTheBagpipes)
{
    MakePipes();
    Frames(2);
    monument->OnUse();
    EXPECT_FALSE(monument->Usable);
    EXPECT_EQ(Count(monument->SoundHelper.Get(), "push_girl"), 1);
    // The push lasts 0.6 s, so after 0.8 s it is over.
    Seconds(0.8);
    EXPECT_TRUE(monument->Usable);
    EXPECT_FALSE(pipes->Started);

    BecomeCube();
    monument->OnUse();
    EXPECT_FALSE(monument->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    EXPECT_EQ(Count(monument->SoundHelper.Get(), "throw_cube"), 1);
    // At 0.4 s the throw event at 0.3 s has passed but the 0.6 s gesture has not ended: the
    // picture is already gone.
    Seconds(0.4);
    EXPECT_FALSE(monument->GetComponent<engine::SpriteRenderer>()->IsEnabled());
    Seconds(0.4);
    EXPECT_TRUE(pipes->Started);
    EXPECT_EQ(Now(pipes->Animator.Get()), "idle");
}

// The first three flags are the state before the drag, and arrows is what the bagpipes must show
// during it.
struct ArrowCase
{
    const char* name;
    bool started;
    bool solved;
    bool blocked;
    bool arrows;
};

class ArrowTest : public BagpipesTest, public ::testing::WithParamInterface<ArrowCase>
{
};

// Arrows need bagpipes that are started and not solved, and an input that is not blocked. A drag
// while the input is blocked belongs to a panel and shows none. Whatever the case, they are off
// once the drag ends.
TEST_P(ArrowTest, ArrowsShowOnlyForAnItemDragOverPlayingUnsolvedBagpipes)
{
    const ArrowCase& p = GetParam();
    MakePipes();
    pipes->Started = p.started;
    pipes->Solved = p.solved;
    Frames(2);
    input->Dragging = true;
    input->Blocked = p.blocked;
    Frames(2);
    EXPECT_EQ(pipes->ArrowsOn(), p.arrows);
    input->Dragging = false;
    input->Blocked = false;
    Frames(2);
    EXPECT_FALSE(pipes->ArrowsOn());
}

// Each of the three cases without arrows differs from "Playing" in a flag that alone is enough to
// hide them.
INSTANTIATE_TEST_SUITE_P(Prime, ArrowTest,
                         ::testing::Values(ArrowCase{"BeforeTheMonumentGoes", false, false, false, false},
                                           ArrowCase{"Playing", true, false, false, true},
                                           ArrowCase{"Solved", true, true, false, false},
                                           ArrowCase{"APanelsDrag", true, false, true, false}),
                         [](const ::testing::TestParamInfo<ArrowCase>& i) { return std::string(i.param.name); });

// Putting a part in is a chain: the 0.4 s layer change, then the slot's own gesture, then the
// event that moves the item. The input stays blocked from the drop, so nothing can come between
// these steps.
TEST_F(BagpipesTest, TheCubeGoesBehindFirstAndPutsAtItsBodysEvent)
{
    MakePipes();
    slots[0]->CorrectKey = "Bolt";
    pipes->Started = true;
    Frames(2);
    BecomeCube();
    InventoryObjectRef bolt = Item("Bolt");
    slots[0]->OnDropReached(bolt);
    EXPECT_EQ(Playing(cube), "layer_change_anim");
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_FALSE(slots[0]->HoldsItem() && player->PlayerInventory->InventoryObjects.Length() == 0);
    // At 0.5 s the layer change is over and bolt_1 has been playing for about 0.1 s, still short
    // of its event at 0.2 s.
    Seconds(0.5);
    EXPECT_TRUE(changer->Changed);
    EXPECT_EQ(Playing(cube), "bolt_1_anim");
    EXPECT_EQ(Count(pipes->SoundHelper.Get(), "put_bolt_slot_1_cube"), 1);
    // At 0.8 s the event has passed: the item has left the inventory, the bagpipes answer with
    // throw_1, and the snail counts slot 0 as right.
    Seconds(0.3);
    EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), 0u) << "the item leaves at the body's event";
    EXPECT_EQ(Now(pipes->Animator.Get(), 1), "throw_1");
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_TRUE(snail->SlotsCorrect[0]);
}

// Two ways to reach the solved state: putting in the last right part, or taking a part out of a
// slot that should be empty.
struct FinalSlotCase
{
    const char* name;
    bool put;
    bool dance;
};

class FinalSlotTest : public BagpipesTest, public ::testing::WithParamInterface<FinalSlotCase>
{
};

// Either way three slots are right beforehand and the last action completes the fourth. Both solve
// the puzzle, but the winner's dance is asked for after a put and not after a take.
TEST_P(FinalSlotTest, TheDanceFollowsOnlyAPutThatSolves)
{
    const FinalSlotCase& p = GetParam();
    MakePipes();
    slots[0]->CorrectKey = "Bolt";
    slots[3]->CorrectKey = "";
    pipes->Started = true;
    // A put case starts as false, true, true, true and lacks slot 0. A take case starts as true,
    // true, true, false, where slot 3 is wrong because it holds a part.
    snail->SlotsCorrect = engine::Array<bool>::Of({!p.put, true, true, p.put});
    // The character counts as already behind the bagpipes, the state the layer change would
    // otherwise have to bring about.
    changer->Changed = true;
    if (!p.put)
    {
        auto held = std::make_shared<InventoryObject>();
        held->Key = "Bolt";
        slots[3]->InsertedObject = held;
    }
    Frames(2);
    snail->InitSnail();
    if (p.put)
        slots[0]->OnDropReached(Item("Bolt"));
    else
        slots[3]->OnUse();
    Seconds(1.2);
    EXPECT_TRUE(snail->IsSolved());
    EXPECT_TRUE(pipes->Solved);
    EXPECT_EQ(Now(pipes->Animator.Get()), "idle_true");
    EXPECT_EQ(Count(pipes->SoundHelper.Get(), "winner_dance_girl"), p.dance ? 1 : 0);
    // The snail's change to its synchronised idle takes 0.3 s and is checked after the puzzle is
    // solved.
    Seconds(0.3);
    EXPECT_EQ(Now(snail->Animator.Get()), "1s2_idle_sync");
}

INSTANTIATE_TEST_SUITE_P(Prime, FinalSlotTest,
                         ::testing::Values(FinalSlotCase{"PutTheLastRightItem", true, true},
                                           FinalSlotCase{"TakeFromTheEmptyKeySlot", false, false}),
                         [](const ::testing::TestParamInfo<FinalSlotCase>& i) { return std::string(i.param.name); });

// The stored flag says slot 2 is right, but it holds a part although its key is empty. Starting up
// has to correct the flag from the slot's real content.
TEST_F(BagpipesTest, AnItemInTheEmptyKeySlotMakesItWrongAtStartToo)
{
    MakePipes();
    slots[2]->CorrectKey = "";
    snail->SlotsCorrect = engine::Array<bool>::Of({false, false, true, false});
    auto held = std::make_shared<InventoryObject>();
    held->Key = "Tuba";
    slots[2]->InsertedObject = held;
    Frames(2);
    EXPECT_FALSE(snail->SlotsCorrect[2]);
}

// Loading a solved game has to show the end state directly: no transition sound, no second move in
// depth, and a monument that stays unusable and unseen.
TEST_F(BagpipesTest, AReloadAfterTheSongKeepsItsLookWithoutReplayingIt)
{
    MakePipes();
    HoldRightParts();
    // As restored: the song solved, the monument spent, the bagpipes already one step back.
    pipes->Started = pipes->Solved = true;
    // Writes a field by its name, which lets the test restore state the class does not offer for
    // setting.
    Put(snail, "Snail", "_taskSolved", true);
    snail->SlotsCorrect = engine::Array<bool>::Of({true, true, true, true});
    monument->Usable = false;
    changer->Changed = true;
    engine::Vector3 saved = pipes->GetTransform()->localPosition();
    // The depth of -1 is the saved result of the earlier solve. Were the move applied again on
    // load, the value would change and the check below would fail.
    saved.z = -1.0f;
    pipes->GetTransform()->SetLocalPosition(saved);
    Frames(2);
    snail->InitSnail();
    Frames(1);
    EXPECT_EQ(Count(snail->SoundHelper.Get(), "idle_to_sync"), 0) << "the solve is not played again";
    EXPECT_EQ(Now(snail->Animator.Get()), "1s2_idle_sync");
    EXPECT_FLOAT_EQ(pipes->GetTransform()->localPosition().z, -1.0f) << "the saved depth is kept, not moved again";
    EXPECT_FALSE(monument->Usable) << "a thrown monument stays spent";
    // Out of view either way: hidden by the bagpipes, or drawn off when a load switches it on again.
    EXPECT_FALSE(monument->GetGameObject()->ActiveInHierarchy() && monument->GetComponent<engine::SpriteRenderer>()->IsEnabled());
    // Switching the object on again must not bring back its picture or its collider, so both have
    // to be off in their own right.
    monument->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(monument->GetComponent<engine::SpriteRenderer>()->IsEnabled());
    EXPECT_FALSE(monument->GetComponent<engine::BoxCollider2D>()->IsEnabled());
}

// Before the song is solved the hoover plays a 0.4 s hanging scene and returns to idle. Its
// collider must be on afterwards so it can be used again, and the snail must not escape.
TEST_F(BagpipesTest, TheHooverBeforeTheSongOnlyHangs)
{
    MakePipes();
    auto* hoover = AddInteractable<Location1_::Hoover>("Hoover", 1, 0.5f);
    hoover->GetGameObject()->AddComponent<engine::BoxCollider2D>();
    hoover->Animator = Skel(hoover->GetGameObject(), {A("idle", 1.0f, true), A("girl_hanging", 0.4f), A("suck_ptenec", 0.4f)});
    hoover->SoundHelper = Sounds("HooverSounds");
    hoover->Snail = snail;
    Frames(2);
    hoover->OnUse();
    EXPECT_EQ(Playing(girl), "pipe_hang_anim");
    EXPECT_EQ(Now(hoover->Animator.Get()), "girl_hanging");
    EXPECT_EQ(Count(hoover->SoundHelper.Get(), "hanging_pipe_girl"), 1);
    Seconds(0.5);
    EXPECT_EQ(Now(hoover->Animator.Get()), "idle");
    EXPECT_TRUE(hoover->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    EXPECT_FALSE(snail->Escaped());
}

TEST_F(BagpipesTest, TheSongKeepsToTheMusicsPlaceEveryFrameUntilTheSnailHasEscaped)
{
    MakePipes();
    // The camera's sound player starts its loop as it wakes, so it is filled in before.
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetActive(false);
    auto* camera = cameraObject->AddComponent<SoundHelperObject>();
    // Both clips last 20 s at 44100 samples a second, 882000 samples, so each position used below
    // lies well inside them.
    camera->StringToAudioClipDictionary.Set("music", engine::AudioClip::Create("music", 44100 * 20, 1, 44100));
    camera->ToPlayOnStartWithLoop = engine::Array<std::string>::Of({"music"});
    cameraObject->SetActive(true);
    snail->CameraSoundHelper = camera;
    snail->SoundHelper->StringToAudioClipDictionary.Set("idle_not_sync",
                                                        engine::AudioClip::Create("idle_not_sync", 44100 * 20, 1, 44100));
    Frames(2);
    snail->InitSnail();
    Frames(1);
    engine::AudioSource* music = camera->GetSourceByClipName("music");
    engine::AudioSource* song = snail->SoundHelper->GetSourceByClipName("idle_not_sync");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(song, nullptr);
    struct Case
    {
        int musicAt;
        bool escaped;
    };
    // The music jumps between frames; the song takes its place at the next frame until the escape.
    for (const Case& c : {Case{300000, false}, Case{120000, false}, Case{500000, true}})
    {
        Put<bool>(snail, "Snail", "_escaped", c.escaped);
        const int songBefore = song->timeSamples();
        music->SetTimeSamples(c.musicAt);
        // One frame is enough for the song to follow. The limit of 2000 samples is about 0.05 s
        // and allows for playback during that frame.
        Frames(1);
        if (c.escaped)
            EXPECT_LT(std::abs(song->timeSamples() - songBefore), 44100) << "the escaped snail's song runs on its own";
        else
            EXPECT_LT(std::abs(song->timeSamples() - music->timeSamples()), 2000) << "music at " << c.musicAt;
    }
}

// The snail and the singer look up music that the sound player starts, so they need a higher
// execution order. Equal orders would not fix the sequence, hence the strict comparison.
TEST(StartOrderTest, TheSingersTakeTheMusicAfterTheCamerasSoundPlayerStartsIt)
{
    const engine::ClassInfo* sounds = engine::ClassRegistry::Find("SoundHelperObject");
    ASSERT_NE(sounds, nullptr);
    for (const char* cls : {"Location1_.Snail", "Location1_.Singer"})
    {
        const engine::ClassInfo* info = engine::ClassRegistry::Find(cls);
        ASSERT_NE(info, nullptr) << cls;
        EXPECT_GT(info->ExecutionOrder(), sounds->ExecutionOrder()) << cls;
    }
}

class SlotOrderTest : public BagpipesTest, public ::testing::WithParamInterface<bool>
{
};

// The snail's flags are stored as unsolved except for the empty slot, although the parts are in
// place and the puzzle is marked solved. InitSnail runs either before the slots have had a frame
// or after it, and both orders must end in the same solved look.
TEST_P(SlotOrderTest, ARestoredSolvedPuzzleLooksTheSameWhicheverStartsFirst)
{
    const bool slotsFirst = GetParam();
    MakePipes();
    HoldRightParts();
    snail->SlotsCorrect = engine::Array<bool>::Of({false, false, true, false});
    pipes->Started = pipes->Solved = true;
    Put<bool>(snail, "Snail", "_taskSolved", true);
    // Called before any frame, so the snail starts without the slots having reported their
    // contents.
    if (!slotsFirst)
        snail->InitSnail();
    Frames(2);
    if (slotsFirst)
        snail->InitSnail();
    // Leaves more than the 0.3 s of the snail's transition, so a passing state is not mistaken for
    // the final one.
    Seconds(0.5);
    EXPECT_EQ(Now(snail->Animator.Get()), "1s2_idle_sync");
    EXPECT_EQ(Now(pipes->Animator.Get()), "idle_true");
    EXPECT_TRUE(snail->IsSolved());
}

INSTANTIATE_TEST_SUITE_P(Prime, SlotOrderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "SlotsFirst" : "SnailFirst"; });

} // namespace
} // namespace prime_tests
