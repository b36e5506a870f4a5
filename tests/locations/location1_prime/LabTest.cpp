#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "locations/location1_prime/ChemicalLab.h"
#include "locations/location1_prime/ChemicalLabGame.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

using Game = Location1_::ChemicalLabGame;

class LabTest : public PrimeFixture
{
protected:
    // Gives the player's body the clip for placing the tube, which Open has to sit through before
    // the panel appears.
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        return {{"place_tube", A("place_tube_anim", 0.5f)}};
    }

    // Tube and panel are created inactive, and the panel's references are set before Open brings
    // it up. The two frames at the end let the lab start before a test acts on it.
    void MakeLab()
    {
        lab = AddInteractable<Location1_::ChemicalLab>("Lab", 1, 0.5f);
        lab->SoundHelper = Sounds("LabSounds");
        engine::GameObject* tubeObject = engine::GameObject::Create("TestTube");
        tubeObject->SetActive(false);
        tube = tubeObject->AddComponent<InventoryOnFloorObject>();
        lab->TestTubeFloor = tube;
        engine::GameObject* panelObject = engine::GameObject::Create("LabPanel");
        panelObject->SetActive(false);
        game = panelObject->AddComponent<Game>();
        game->TestTube = tube;
        // Clip names are assembled from parts, for example "red" + "_open", "juice_loop_" + "red"
        // + "_start" and "banka1" + "_liquid_pouring". The looping ones last 1 s and the
        // transitions 0.3 s; the timed checks below depend on these lengths.
        std::vector<StandInAnimation> anims = {A("still")};
        for (const char* n : {"flame_idle", "boiling_water_on", "juice_loop_red", "juice_loop_yellow", "juice_loop_blue",
                              "banka1_boiling_liquid_idle", "banka2_boiling_liquid_idle", "banka3_boiling_liquid_idle",
                              "water_jet"})
            anims.push_back(A(n, 1.0f, true));
        for (const char* n : {"flame_start", "flame_end", "boiling_water_off", "grusha", "water_jet_off",
                              "kran_left_to_middle", "kran_middle_to_right", "kran_right_to_middle", "kran_middle_to_left"})
            anims.push_back(A(n, 0.3f));
        for (const char* c : {"red", "yellow", "blue"})
            for (const char* s : {"_open", "_liquid", "_closing"})
                anims.push_back(A(std::string(c) + s, 0.3f));
        for (const char* c : {"red", "yellow", "blue"})
            for (const char* s : {"_start", "_end"})
                anims.push_back(A(std::string("juice_loop_") + c + s, 0.3f));
        for (int f = 1; f <= 3; ++f)
            for (const char* s : {"_liquid_pouring", "_boiling_liquid_pouring", "_liquid_to_probirka", "_boiling_liquid_to_probirka",
                                  "_empty_pouring_out", "_liquid_pouring_out", "_boiling_liquid_pouring_out"})
                anims.push_back(A("banka" + std::to_string(f) + s, 0.3f));
        anims.push_back(A("probirka_pouring_liquid", 0.5f));
        auto* graphic = panelObject->AddComponent<engine::SkeletonGraphic>();
        graphic->DataAsset = engine::SkeletonDataAsset::FromData(location_tests::StandInData(anims, "LabPanel"));
        graphic->Initialize(true);
        game->Animator = graphic;
        game->SoundHelper = Sounds("PanelSounds");
        game->LabSoundHelper = Sounds("LabTakeSounds");
        // The false keeps these two items out of the player's inventory; they are the panel's
        // pictures of a full and an empty tube. The tap test counts the inventory and would be off
        // if they were in it.
        game->FullTestTubeRepresentation = Item("TestTubeFull", false);
        game->EmptyTestTubeRepresentation = Item("TestTubeEmpty", false);
        lab->Minigame = game;
        Frames(2);
    }


    // The failed ASSERT ends this helper and not the calling test, so a panel that did not open is
    // followed by further failures in the test itself.
    void Open()
    {
        lab->OnDropReached(Item("TestTubeEmpty"));
        Seconds(1.45);
        ASSERT_TRUE(game->GetGameObject()->ActiveSelf());
        Frames(1);
    }

    // Sets the fire and the three taps, then fills the next flask.
    void Fill(bool fire, bool red, bool yellow, bool blue)
    {
        // TurnFire and TurnLiquid are switches that flip the state, so they are called just where
        // the present state differs from the wanted one. Index 0 is the fire, and 1 to 3 are red,
        // yellow and blue.
        if (game->CurrentActives[0] != fire)
            game->TurnFire();
        const bool want[3] = {red, yellow, blue};
        for (int i = 0; i < 3; ++i)
            if (game->CurrentActives[static_cast<size_t>(i) + 1] != want[i])
                game->TurnLiquid(i);
        // Returns as soon as the water starts; the caller has to wait for the fill to end, a
        // little over 3 s, before the next one.
        game->StartWater();
    }

    // Gives an empty string for a track on which nothing plays, so tests can check for silence
    // without a null check.
    std::string Track(int track)
    {
        engine::TrackEntry* e = game->Animator->GetAnimationState()->GetCurrent(track);
        return e ? e->AnimationName() : std::string();
    }

    Location1_::ChemicalLab* lab = nullptr;
    Game* game = nullptr;
    InventoryOnFloorObject* tube = nullptr;
};

// Each flask row is fire, red, yellow, blue, in the order Fill takes them. first picks which of
// the two recipes the three flasks should match.
struct RecipeCase
{
    const char* name;
    bool flasks[3][4];
    bool first;
};

class LabRecipeTest : public LabTest, public ::testing::WithParamInterface<RecipeCase>
{
};

// The first two fills are waited out whole, and the third is checked stage by stage: the jet stops
// by 1.05 s, the carriage moves by 2.15 s, the tube is full by 3.2 s and the panel has closed by
// 3.8 s.
TEST_P(LabRecipeTest, ThreeFillsMakeTheRecipesTube)
{
    const RecipeCase& p = GetParam();
    MakeLab();
    Open();
    EXPECT_TRUE(game->CurrentActives[0]) << "the fire is on at the first opening";
    EXPECT_EQ(Track(0), "flame_idle");
    EXPECT_TRUE(input->BlockSaves);
    for (int k = 0; k < 3; ++k)
    {
        Fill(p.flasks[k][0], p.flasks[k][1], p.flasks[k][2], p.flasks[k][3]);
        if (k < 2)
        {
            Seconds(3.05);
            EXPECT_EQ(game->FilledFlasks(), k + 1);
        }
    }
    // The third flask: no wait and no carriage move before the jet stops.
    Seconds(1.05);
    EXPECT_EQ(Track(6), "water_jet_off");
    Seconds(1.1);
    EXPECT_EQ(Track(10), "kran_right_to_middle");
    Seconds(1.05);
    // Both recipes are compared, so a comparison that accepted everything would fail too.
    EXPECT_TRUE(Game::Same(game->StateOfTestTube, p.first ? game->FirstReciept : game->SecondReciept));
    EXPECT_FALSE(Game::Same(game->StateOfTestTube, p.first ? game->SecondReciept : game->FirstReciept));
    EXPECT_EQ(tube->InventoryObject->Key, "TestTubeFull");
    Seconds(0.6);
    EXPECT_FALSE(game->GetGameObject()->ActiveSelf()) << "the panel closes when the pour has ended";
    EXPECT_EQ(Count(game->LabSoundHelper.Get(), "take_tube_girl"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Prime, LabRecipeTest,
    ::testing::Values(RecipeCase{"First", {{true, true, true, false}, {false, false, true, true}, {false, true, false, false}}, true},
                      RecipeCase{"Second", {{false, false, false, true}, {true, true, false, false}, {true, true, true, true}}, false}),
    [](const ::testing::TestParamInfo<RecipeCase>& i) { return std::string(i.param.name); });

// Eight tap mixes, each with the fire off and on, give 16 checks: the fire must not change the
// colour. Colour parts run from 0 to 1, so 221 in the table stands for about 0.867.
TEST(LabColourTest, EveryTapMixHasItsColour)
{
    struct Row
    {
        bool red, yellow, blue;
        int r, g, b;
    };
    const Row rows[] = {{true, true, true, 35, 26, 58},     {true, true, false, 221, 90, 64},  {false, true, true, 183, 196, 64},
                        {true, false, true, 114, 82, 209},  {true, false, false, 241, 80, 102}, {false, true, false, 255, 230, 144},
                        {false, false, true, 118, 156, 255}, {false, false, false, 255, 255, 255}};
    for (const Row& row : rows)
        for (bool fire : {false, true})
        {
            const engine::Color c = Game::GetColorFromState(engine::Array<bool>::Of({fire, row.red, row.yellow, row.blue}));
            EXPECT_NEAR(c.r * 255.0f, row.r, 0.01f);
            EXPECT_NEAR(c.g * 255.0f, row.g, 0.01f);
            EXPECT_NEAR(c.b * 255.0f, row.b, 0.01f);
            EXPECT_EQ(c.a, 1.0f);
        }
}

// Flasks 1 to 3 play on tracks 7 to 9 and the carriage on track 10. Each empty flask still shows
// its pouring move, but the carriage track must stay empty, also 1.1 s later when a delayed move
// would have begun.
TEST_F(LabTest, AnEmptyFlushPoursNothingAndMovesNoCarriage)
{
    MakeLab();
    Open();
    game->FlushAway();
    Frames(1);
    EXPECT_EQ(Count(game->SoundHelper.Get(), "drop_without_water"), 1);
    for (int f = 1; f <= 3; ++f)
        EXPECT_EQ(Track(6 + f), "banka" + std::to_string(f) + "_empty_pouring_out");
    EXPECT_EQ(Track(10), "");
    Seconds(1.1);
    EXPECT_EQ(Track(10), "");
}

// The first Escape comes 0.3 s into the fill and the panel is still open at 1.3 s. The second
// comes at 3.3 s, after the fill's 3 s are over, and closes the panel within 0.7 s.
TEST_F(LabTest, EscapeDuringAFillIsRefusedAndClosesAfterIt)
{
    MakeLab();
    Open();
    auto& keys = engine::InputSystem::Get().Scripted();
    Fill(true, true, false, false);
    Seconds(0.3);
    keys.TapKey(engine::KeyCode::Escape);
    Seconds(1.0);
    EXPECT_TRUE(game->GetGameObject()->ActiveSelf());
    Seconds(2.0);
    keys.TapKey(engine::KeyCode::Escape);
    Seconds(0.7);
    EXPECT_FALSE(game->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
    EXPECT_EQ(game->FilledFlasks(), 1) << "the flasks stay filled on the panel";
}

// Two items are in the inventory and the empty tube went in first. After use that same object lies
// on the lab, not just one with an equal key, and the full tube is the one left.
TEST_F(LabTest, ATapPlacesTheFirstTubeOfTheInventory)
{
    MakeLab();
    InventoryObjectRef first = Item("TestTubeEmpty");
    Item("TestTubeFull");
    lab->OnMouseClick();
    EXPECT_TRUE(lab->Active);
    lab->OnUse();
    EXPECT_EQ(tube->InventoryObject, first);
    EXPECT_EQ(player->PlayerInventory->InventoryObjects.Length(), 1u);
    EXPECT_EQ(player->PlayerInventory->InventoryObjects[0]->Key, "TestTubeFull");
}

// Saving is blocked from the opening of the panel. The tube's callback is invoked by hand in place
// of the player picking it up.
TEST_F(LabTest, TheTubesTakeIntoTheInventoryAllowsSavingAgain)
{
    MakeLab();
    Open();
    ASSERT_TRUE(input->BlockSaves);
    tube->OnDestroyCallback.Invoke();
    EXPECT_FALSE(input->BlockSaves);
}

} // namespace
} // namespace prime_tests
