#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "locations/location1_prime/Water.h"
#include "locations/location1_prime/WaveSwitcher.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

using WaterState = Location1_::Water::WaterState;

class PondTest : public PrimeFixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {{"radio_click", A("radio_click_anim", 0.3f)}, {"scoop_water", A("scoop_water_anim", 0.6f)}};
    }

    // State 0 is calm water and 1 to 3 are rising waves. Calling this again in one test builds a
    // second pair and points water and machine at it.
    void MakePond(int state = 0, bool blocked = false)
    {
        water = AddInteractable<Location1_::Water>("Pond", 1, 0.5f);
        water->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        std::vector<StandInAnimation> waves = {A("water_idle", 1.0f, true)};
        for (int n = 1; n <= 3; ++n)
        {
            const std::string w = "wave_" + std::to_string(n);
            waves.push_back(A(w + "_IN", 0.3f));
            waves.push_back(A(w + "_LOOP", 1.0f, true));
            waves.push_back(A(w + "_OUT", 0.3f));
        }
        water->Animator = Skel(water->GetGameObject(), waves);
        water->SoundHelper = Sounds("PondSounds");
        water->MugsFull = engine::Array<InventoryObjectRef>::New(4);
        // A full mug's index matches the wave state that yields it, so MugFull2 is expected from
        // state 2.
        for (size_t i = 0; i < 4; ++i)
        {
            water->MugsFull[i] = std::make_shared<InventoryObject>();
            water->MugsFull[i]->Key = "MugFull" + std::to_string(i);
        }
        machine = AddInteractable<Location1_::WaveSwitcher>("WaveMachine", 1, 0.5f);
        machine->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        machine->Animator = Skel(machine->GetGameObject(),
                                 {A("idle", 1.0f, true), A("wave_1", 1.0f, true), A("wave_2", 1.0f, true), A("wave_3", 1.0f, true),
                                  A("bulb1", 0.3f), A("bulb2", 0.3f), A("bulb3", 0.3f), A("press_button", 0.3f)});
        machine->SoundHelper = Sounds("MachineSounds");
        machine->Water = water;
        water->WaveSwitcher = machine;
        // The saved fields are written before the frames below, so the pair comes up as after a
        // load: state 3 unblocked shows wave_3_LOOP, state 3 blocked shows calm water.
        Put<int32_t>(machine, "WaveSwitcher", "_currentState", state);
        Put<bool>(machine, "WaveSwitcher", "_blocked", blocked);
        Frames(2);
    }

    void Press()
    {
        machine->OnUse();
        // These 1.75 seconds outlast the press and the 0.3 s OUT and IN clips, so callers see the
        // settled loop.
        Seconds(0.9 + 0.35 + 0.5);
    }
    // An empty inventory gives an empty string, which keeps the index Length() - 1 from being
    // taken at zero.
    std::string LastItem() const
    {
        auto& items = player->PlayerInventory->InventoryObjects;
        return items.Length() ? items[items.Length() - 1]->Key : std::string();
    }

    Location1_::Water* water = nullptr;
    Location1_::WaveSwitcher* machine = nullptr;
};

TEST_F(PondTest, FourPressesCycleThePondBackToCalm)
{
    MakePond();
    const std::vector<std::string> loops = {"wave_1_LOOP", "wave_2_LOOP", "wave_3_LOOP", "water_idle"};
    for (size_t i = 0; i < loops.size(); ++i)
    {
        Press();
        // After press i the state is (i + 1) % 4, so the fourth press (i = 3) wraps to 0 and the
        // water returns to its idle.
        EXPECT_EQ(machine->State(), static_cast<int>((i + 1) % 4));
        EXPECT_EQ(Now(water->Animator.Get()), loops[i]);
    }
    // Sound names end in lower-case "_out", unlike the "_OUT" clips on the skeleton. Leaving wave
    // 3 must request its sound exactly once over the full cycle.
    EXPECT_EQ(Count(water->SoundHelper.Get(), "wave_3_out"), 1);
    EXPECT_EQ(Now(machine->Animator.Get()), "idle");
}

TEST_F(PondTest, AUseDuringThePressWaitPressesTwice)
{
    MakePond();
    machine->OnUse();
    Seconds(0.5);
    // The second use lands 0.5 s into the first press. Neither is dropped, so the state goes from
    // 0 to 2.
    machine->OnUse();
    Seconds(1.6);
    EXPECT_EQ(machine->State(), 2);
}

struct MugCase
{
    int state;
    const char* given;
    const char* got;
};

class PondMugTest : public PondTest, public ::testing::WithParamInterface<MugCase>
{
};

TEST_P(PondMugTest, AMugComesOutWithTheWavesOfThatMoment)
{
    const MugCase& p = GetParam();
    MakePond(p.state);
    InventoryObjectRef mug = Item(p.given);
    water->DropActive = true;
    water->OnDropReached(mug);
    EXPECT_EQ(LastItem(), p.got);
    EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), 1u) << "the dipped mug is gone";
    EXPECT_EQ(machine->Blocked(), p.state == 3);
}

// The rows show that only the wave state picks the result: a MugFull3 dipped at state 1 comes back
// as MugFull1. State 3 is also the one that blocks the machine.
INSTANTIATE_TEST_SUITE_P(Prime, PondMugTest,
                         ::testing::Values(MugCase{0, "Mug", "MugFull0"}, MugCase{2, "MugFull1", "MugFull2"},
                                           MugCase{1, "MugFull3", "MugFull1"}, MugCase{3, "Mug", "MugFull3"}));

TEST_F(PondTest, AMugAtTheStrongestWavesSwitchesBothOffForGood)
{
    MakePond(3);
    EXPECT_EQ(Now(water->Animator.Get()), "wave_3_LOOP");
    water->DropActive = true;
    water->OnDropReached(Item("Mug"));
    EXPECT_FALSE(machine->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    EXPECT_FALSE(water->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    // Long enough for the 0.6 s scoop followed by the 0.3 s OUT clip.
    Seconds(1.2);
    EXPECT_EQ(Now(water->Animator.Get()), "water_idle") << "calm once the scoop has ended";

    // The same flags over a load.
    MakePond(3, true);
    EXPECT_EQ(Now(machine->Animator.Get()), "idle");
    EXPECT_EQ(Now(water->Animator.Get()), "water_idle");
    EXPECT_FALSE(machine->GetComponent<engine::BoxCollider2D>()->IsEnabled());
}

TEST_F(PondTest, AWaveStateWithoutAFullMugGivesNoneWithOneLine)
{
    MakePond(2);
    // Two entries leave only indexes 0 and 1, so state 2 has no mug to give.
    water->MugsFull = engine::Array<InventoryObjectRef>::New(2);
    water->DropActive = true;
    water->OnDropReached(Item("Mug"));
    // The dipped mug is still used up, so the player ends with nothing.
    EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), 0u);
    EXPECT_TRUE(Logs().Contains("Location1_.Water: no full mug for wave state 2"));
}

} // namespace
} // namespace prime_tests
