/*
 * Checks when goat and carrot count as near each other, where a saved state sets an animal down,
 * and in which order the eating animations follow. Build makes the scene from lever positions and
 * saved animal states, and the cases then read the animals, baskets and helper it leaves behind.
 * State 0 is the start, 1 to 3 are baskets 0 to 2, and 4 is in the hands.
 */
#include <gtest/gtest.h>

#include "tests/locations/location5/PuzzleFixture.h"

namespace
{

using location5_tests::PuzzleFixture;

class AnimalsTest : public PuzzleFixture
{
};

TEST_F(AnimalsTest, PreyInTheBasketsIsNearUnlessTheirPartitionsAreClosed)
{
    struct Case
    {
        int goatBasket;
        int carrotBasket;
        std::array<bool, 3> leversUp;
        bool near;
    };
    // Partition 0 closes with lever 0, partition 1 with lever 2.
    const Case cases[] = {
        {0, 1, {false, true, true}, true},   {0, 1, {true, true, true}, false},  {1, 0, {false, true, true}, true},
        {1, 2, {true, true, false}, true},   {1, 2, {false, true, true}, false}, {0, 2, {false, true, true}, false},
        {0, 2, {true, true, false}, false},  {2, 0, {false, true, false}, true}, {0, 0, {true, true, true}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.goatBasket << " / " << c.carrotBasket << " levers " << c.leversUp[0]
                                        << c.leversUp[1] << c.leversUp[2]);
        // Saved states are one above the basket index: the first row passes 1 and 2 for baskets 0
        // and 1. Lever 0 is down there, so the partition between them is open.
        Build(c.leversUp, c.goatBasket + 1, c.carrotBasket + 1);
        EXPECT_EQ(goat->eatObjectIsClose(), c.near);
    }
}

TEST_F(AnimalsTest, TheRestoreSetsEachAnimalDownAtOnceAndARestoredCarriedPreyIsNeverEaten)
{
    Build({true, true, true}, 3, 2);
    EXPECT_EQ(goat->ConnectedToPlace.Get(), baskets[2]);
    EXPECT_TRUE(goat->CorrectPlace);
    EXPECT_TRUE(carrot->CorrectPlace);
    EXPECT_EQ(helper->GoatState, 3);
    EXPECT_FALSE(goat->OnTop());
    Build({true, true, true}, 0, 4);
    EXPECT_TRUE(carrot->InHands);
    EXPECT_FALSE(goat->eatObjectIsClose());
}

TEST_F(AnimalsTest, ABadSavedStateOrAMissingBasketPutsTheAnimalAtItsStart)
{
    Build({true, true, true}, 7, 0);
    EXPECT_EQ(helper->GoatState, 0);
    EXPECT_EQ(goat->ConnectedToPlace.Get(), starts[0]);
    EXPECT_EQ(LogCount("saved GoatState 7"), 1);
}

TEST_F(AnimalsTest, OnTheTopLevelTheGoatEatsWhenThePlayerIsAwayOrTheLiftMoves)
{
    Build({true, true, true}, 0, 0, 0, false);
    int meals = 0;
    // A wolf's meal would add 100, so a final total of 1 proves a single meal that was not the
    // wolf's.
    goat->StartEating.Add([&](bool wolfEats) { meals += wolfEats ? 100 : 1; });
    input->CurrentMap = top;
    EXPECT_TRUE(goat->playerIsClose());
    Seconds(1.0);
    EXPECT_EQ(meals, 0) << "the player on its map keeps it in its desire animations";
    elevator->Moving = true;
    EXPECT_FALSE(goat->playerIsClose());
    EXPECT_TRUE(Until([&] { return meals > 0; }, 1.0));
    EXPECT_EQ(Current(goat->Animator.Get()), "attention");
    EXPECT_TRUE(Until([&] { return Current(goat->Animator.Get()) == "eat2"; }, 1.0));
    EXPECT_EQ(meals, 1);
}

TEST_F(AnimalsTest, ALowerPredatorTurnsBeforeEating)
{
    // The goat in basket 0 has its prey at the higher index, in basket 1, so it must turn first;
    // the turn ends as a local x scale of -1.
    Build({false, true, true}, 1, 2, 0, false);
    input->CurrentMap = top;
    EXPECT_TRUE(Until([&] { return Current(goat->Animator.Get()) == "attention+turn"; }, 2.0));
    EXPECT_TRUE(Until([&] { return Current(goat->Animator.Get()) == "eat"; }, 1.0));
    EXPECT_FLOAT_EQ(goat->GetTransform()->localScale().x, -1.0f);
}

TEST_F(AnimalsTest, AHiddenWolfStaysHiddenUntilFreed)
{
    Build({true, true, true}, 0, 0, 0, false);
    EXPECT_FALSE(wolf->GetGameObject()->ActiveSelf());
}

} // namespace
