/*
 * Checks what the pan and the prisoner do with mugs, seeds and test tubes. The fixture creates the
 * lab and its minigame panel, whose recipe grids TubeHolds copies into the tube, whole or with one
 * cell changed; that content decides whether a TestTubeFull is right or wrong. MakePan and
 * MakePrisoner then build the receiver, optionally from saved progress. Drops go straight to the
 * receiver's handler, and timed waits follow the reactions through to their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/sequencer/PlayableDirector.h"
#include "locations/location1_prime/ChemicalLab.h"
#include "locations/location1_prime/ChemicalLabGame.h"
#include "locations/location1_prime/Pan.h"
#include "locations/location1_prime/Prisoner.h"
#include "locations/location1_prime/SnailTalker.h"
#include "tests/locations/location1_prime/PrimeFixture.h"

namespace prime_tests
{
namespace
{

using Game = Location1_::ChemicalLabGame;

class PotionsTest : public PrimeFixture
{
protected:
    std::vector<location_tests::BodyKey> BodyAnimations() const override
    {
        std::vector<location_tests::BodyKey> keys;
        // Each key gets a clip named after it with "_anim" added, which is the name the Playing
        // checks compare. All last 0.4 s, and the waits in the tests are built on that.
        for (const char* k : {"right_water", "seeds", "right_tube", "wrong_water", "wrong_tube", "porridge_react", "try_pan",
                              "give_prisoner", "take_prisoner", "fail", "win"})
            keys.push_back({k, A(std::string(k) + "_anim", 0.4f)});
        return keys;
    }

    void SetUp() override
    {
        PrimeFixture::SetUp();
        lab = AddInteractable<Location1_::ChemicalLab>("Lab", 1, 0.5f);
        lab->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        game = engine::GameObject::Create("LabPanel")->AddComponent<Game>();
        game->EmptyTestTubeRepresentation = Item("TestTubeEmpty", false);
        lab->Minigame = game;
        // The panel runs two frames while active and is hidden only afterwards. The tests read its
        // recipes and write its tube while it is inactive.
        Frames(2);
        game->GetGameObject()->SetActive(false);
    }

    // A negative flipRow gives an exact match. Otherwise one cell is inverted: with row 2 and
    // column 3 the last cell of the 3 by 4 grid differs, enough to make the potion wrong.
    void TubeHolds(const Game::Grid& recipe, int flipRow = -1, int flipColumn = 0)
    {
        game->StateOfTestTube = Game::NewGrid();
        for (size_t r = 0; r < 3; ++r)
            for (size_t c = 0; c < 4; ++c)
                game->StateOfTestTube(r, c) = const_cast<Game::Grid&>(recipe)(r, c);
        if (flipRow >= 0)
            game->StateOfTestTube(flipRow, flipColumn) = !game->StateOfTestTube(flipRow, flipColumn);
    }

    // The defaults give an untouched pan. Other values stand for a loaded save: right is the
    // number of correct ingredients so far, gone marks the finished sequence, and mug says the
    // water is already in.
    Location1_::Pan* MakePan(int right = 0, bool gone = false, bool mug = false)
    {
        engine::GameObject* o = engine::GameObject::Create("Pan");
        // The object stays inactive until its references and saved fields are filled in, so the
        // pan finds them all when it is activated at the end.
        o->SetActive(false);
        auto* pan = o->AddComponent<Location1_::Pan>();
        pan->ConnectedToEdge = map->EdgeAt(1);
        o->AddComponent<engine::BoxCollider2D>();
        pan->ChemicalLab = lab;
        pan->Animator = Skel(o, {A("01 - idle", 1.0f, true), A("02 - pause", 1.0f, true), A("07 - final glow big", 1.0f, true),
                                 A("03 - right potion girl 1", 0.3f), A("03 - right potion girl 2", 0.3f),
                                 A("03 - right potion girl 3", 0.3f), A("04 - wrong potion girl", 0.3f),
                                 A("09 - glow idle 1", 1.0f, true), A("10 - glow idle 2", 1.0f, true), A("06 - rage", 0.2f)});
        pan->ReceipAnimator = Skel("Recipe", {A("still"), A("1", 0.5f), A("2", 0.5f), A("3", 0.5f)});
        pan->Director = engine::GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
        pan->SoundHelper = Sounds("PanSounds");
        pan->MugEmpty = Item("Mug", false);
        pan->Wall = engine::GameObject::Create("Wall");
        pan->GoTo = engine::GameObject::Create("GoTo");
        // The wall starts active and GoTo inactive. A finished pan swaps the two, so the tests can
        // tell that it really opened the way.
        pan->GoTo->SetActive(false);
        pan->Eater = engine::GameObject::Create("Eater");
        engine::GameObject* s = engine::GameObject::Create("SnailTalker");
        snail = s->AddComponent<Location1_::SnailTalker>();
        snail->Animator = Skel("SnailTalkerBody", {A("1s4_walk_in", 0.5f), A("idle", 1.0f, true)});
        snail->Collider = s->AddComponent<engine::BoxCollider2D>();
        pan->Snail = snail;
        Put<int32_t>(pan, "Pan", "_rightIngredients", right);
        Put<bool>(pan, "Pan", "_gone", gone);
        Put<bool>(pan, "Pan", "_mug", mug);
        o->SetActive(true);
        Frames(2);
        return pan;
    }


    Location1_::ChemicalLab* lab = nullptr;
    Game* game = nullptr;
    Location1_::SnailTalker* snail = nullptr;
};

class IngredientOrderTest : public PotionsTest, public ::testing::WithParamInterface<std::vector<std::string>>
{
};

TEST_P(IngredientOrderTest, AnyOrderOfTheThreeRightIngredientsEndsTheSameWay)
{
    Location1_::Pan* pan = MakePan();
    // An exact second recipe makes TestTubeFull count as a right ingredient.
    TubeHolds(game->SecondReciept);
    const auto& order = GetParam();
    for (size_t i = 0; i < order.size(); ++i)
    {
        pan->DropActive = true;
        pan->OnDropReached(Item(order[i]));
        // The clip on track 1 follows the count, not the item: whichever ingredient comes second
        // plays "03 - right potion girl 2".
        EXPECT_EQ(Now(pan->Animator.Get(), 1), "03 - right potion girl " + std::to_string(i + 1));
        // Saving stays possible after the first two ingredients. The third blocks it until the
        // rage clip has ended.
        if (i < 2)
            EXPECT_FALSE(input->BlockSaves) << "cleared after the first two";
        else
            EXPECT_TRUE(input->BlockSaves);
        Seconds(0.5);
    }
    EXPECT_TRUE(pan->Gone());
    // The pan's sequence plays its rage.
    pan->Animator->GetAnimationState()->SetAnimation(1, "06 - rage", false);
    Seconds(0.3);
    EXPECT_FALSE(pan->Wall->ActiveSelf());
    EXPECT_TRUE(pan->GoTo->ActiveSelf());
    EXPECT_EQ(Now(pan->Animator.Get()), "07 - final glow big");
    EXPECT_TRUE(snail->_appear);
    EXPECT_FALSE(input->BlockSaves);
    // The snail's walk-in takes 0.5 s. Only after it does the snail idle with its collider on.
    Seconds(0.6);
    EXPECT_EQ(Now(snail->Animator.Get()), "idle");
    EXPECT_TRUE(snail->Collider->IsEnabled());
}

std::vector<std::vector<std::string>> Orders()
{
    std::vector<std::string> items = {"MugFull3", "Seeds", "TestTubeFull"};
    // next_permutation stops once it wraps to the sorted order, so it must start from there to
    // yield all 3! = 6 orders.
    std::sort(items.begin(), items.end());
    std::vector<std::vector<std::string>> all;
    do
        all.push_back(items);
    while (std::next_permutation(items.begin(), items.end()));
    return all;
}

INSTANTIATE_TEST_SUITE_P(Prime, IngredientOrderTest, ::testing::ValuesIn(Orders()));

TEST_F(PotionsTest, WrongMugsAndTubesComeBackEmptyAndDoNotCount)
{
    Location1_::Pan* pan = MakePan();
    // One cell off the second recipe is enough to have the tube refused.
    TubeHolds(game->SecondReciept, 2, 3);
    pan->DropActive = true;
    pan->OnDropReached(Item("MugFull1"));
    EXPECT_TRUE(Holds("Mug"));
    EXPECT_FALSE(Holds("MugFull1"));
    // By 0.5 s, longer than one 0.4 s body clip, the girl has reached porridge_react. The next
    // wait lets that end before the second drop.
    Seconds(0.5);
    EXPECT_EQ(Playing(girl), "porridge_react_anim");
    Seconds(0.5);
    pan->OnDropReached(Item("TestTubeFull"));
    EXPECT_TRUE(Holds("TestTubeEmpty"));
    EXPECT_FALSE(Holds("TestTubeFull"));
    EXPECT_EQ(pan->RightIngredients(), 0);
}

TEST_F(PotionsTest, APanRestoredAfterOneIngredientShowsItsGlowAndMark)
{
    Location1_::Pan* pan = MakePan(1, false, true);
    EXPECT_EQ(Now(pan->Animator.Get(), 2), "09 - glow idle 1");
    engine::TrackEntry* mark = pan->ReceipAnimator->GetAnimationState()->GetCurrent(0);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->AnimationName(), "1");
    // The mark's clip lasts 0.5 s, so a track time of at least that means the restored mark is
    // shown already drawn.
    EXPECT_GE(mark->TrackTime(), 0.5f);
    EXPECT_EQ(Now(pan->Animator.Get()), "01 - idle");
}

TEST_F(PotionsTest, ASaveBetweenTheThirdIngredientAndTheSequencesEndStillBringsTheSnail)
{
    // Three ingredients are saved but _gone is not. The count alone must bring the pan to its end
    // state, or such a save would leave the player behind the wall.
    Location1_::Pan* pan = MakePan(3, false);
    EXPECT_FALSE(pan->Wall->ActiveSelf());
    EXPECT_TRUE(pan->GoTo->ActiveSelf());
    EXPECT_EQ(Now(pan->Animator.Get()), "07 - final glow big");
    EXPECT_TRUE(snail->_appear);
    Seconds(0.6);
    EXPECT_EQ(Now(snail->Animator.Get()), "idle");
}

TEST_F(PotionsTest, TheSnailTalkerCountsAsAStorytellerOnce)
{
    MakePan(3, true);
    // Two clicks must still leave a single "Snail" entry in the saved list.
    snail->OnMouseClick();
    snail->OnMouseClick();
    auto& tellers = saves->_saveGame->TellersForAchieve;
    EXPECT_EQ(std::count(tellers.begin(), tellers.end(), std::string("Snail")), 1);
}

class PrisonerTest : public PotionsTest
{
protected:
    Location1_::Prisoner* MakePrisoner()
    {
        auto* p = AddInteractable<Location1_::Prisoner>("Prisoner", 1, 0.5f);
        p->GetGameObject()->AddComponent<engine::BoxCollider2D>();
        p->ChemicalLab = lab;
        p->Animator = Skel(p->GetGameObject(), {A("idle", 1.0f, true), A("right_girl", 1.0f), A("wrong_potion_girl", 0.4f),
                                                A("give_probirka_girl", 0.5f)});
        p->SoundHelper = Sounds("PrisonerSounds");
        p->EmptyTube = Item("TestTubeEmpty", false);
        Frames(2);
        return p;
    }
};

TEST_F(PrisonerTest, OneDifferentCellIsAWrongPotionWithTheAchievementAtItsEnd)
{
    Location1_::Prisoner* p = MakePrisoner();
    // The prisoner is checked against the first recipe, the pan against the second. Here cell (1,
    // 0) is inverted.
    TubeHolds(game->FirstReciept, 1, 0);
    p->DropActive = true;
    p->OnDropReached(Item("TestTubeFull"));
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_TRUE(Holds("TestTubeEmpty"));
    Seconds(0.7);
    EXPECT_EQ(Now(p->Animator.Get()), "wrong_potion_girl");
    const char* line = "Unlocking Achievement PRISONER_TOOK_WRONG_POTION_L_";
    // The achievement waits for the 0.4 s wrong-potion clip: its line is absent at 0.7 s and
    // present at 1.15 s.
    EXPECT_FALSE(Logs().Contains(line));
    Seconds(0.45);
    EXPECT_TRUE(Logs().Contains(line));
    Seconds(0.6);
    EXPECT_EQ(Playing(girl), "fail_anim");
    EXPECT_FALSE(p->Gone());
    // Input is blocked from the drop on and must be free again by 3.85 s, after the girl's fail
    // clip.
    Seconds(2.1);
    EXPECT_FALSE(input->GlobalBlocked);
}

TEST_F(PrisonerTest, TheRightPotionFreesHimForGood)
{
    Location1_::Prisoner* p = MakePrisoner();
    TubeHolds(game->FirstReciept);
    p->DropActive = true;
    p->OnDropReached(Item("TestTubeFull"));
    Seconds(0.7);
    EXPECT_TRUE(p->Gone());
    EXPECT_EQ(Now(p->Animator.Get()), "right_girl");
    EXPECT_FALSE(p->GetComponent<engine::BoxCollider2D>()->IsEnabled());
    // The success scene holds input far longer than the failure, so the release is checked 10.8 s
    // after the drop.
    Seconds(10.1);
    EXPECT_FALSE(input->GlobalBlocked);
}

} // namespace
} // namespace prime_tests
