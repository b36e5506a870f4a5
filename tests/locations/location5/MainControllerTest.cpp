/*
 * Checks what the location's controller does after a meal and after the animals puzzle is solved.
 * Each test calls Build for the puzzle and then MakeController, which hands the built animals,
 * levers and elevator to the controller. Meals are fed in directly through handleEat, while the
 * win comes from putting the last animal in its basket. Results are read from the saved states,
 * the input block, the log and the broadcasts.
 */
#include <gtest/gtest.h>

#include "frontend/cutscenes/FadeInOut.h"
#include "locations/location5/MainController.h"
#include "tests/locations/location5/PuzzleFixture.h"

namespace
{

using location5_tests::PuzzleFixture;
namespace L5 = InteractableObjects::Location5;

const char* kAllAte = "Unlocking Achievement ALL_ATE_EACH_OTHER_L5";

class MainControllerTest : public PuzzleFixture
{
protected:
    // Call it after Build, since it copies the pointers Build fills. The object stays inactive
    // until the saved flags are written, as they would be after a load. An empty list leaves the
    // flags alone; otherwise two entries are needed, because both are read.
    L5::MainController* MakeController(std::vector<bool> achieved = {})
    {
        engine::GameObject* o = Held("MainController");
        controller = o->AddComponent<L5::MainController>();
        controller->Goat = goat;
        controller->Carrot = carrot;
        controller->Wolf = wolf;
        controller->Levers = levers;
        controller->Elevator = elevator;
        controller->DoorAnimator = Skeleton("ControllerDoor", {{"open", 0.5f}, {"close", 0.5f}});
        controller->InitialPosition = engine::GameObject::Create("InitialPosition")->GetTransform();
        controller->ToActivate = Held("Passage");
        if (!achieved.empty())
            SetField(controller, "_achieveState", engine::Array<bool>::Of({achieved[0], achieved[1]}));
        o->SetActive(true);
        Frames(1);
        return controller;
    }
    L5::MainController* controller = nullptr;
};

TEST_F(MainControllerTest, AGoatMealBlocksFiveSecondsThenPutsEverythingBackInTheDark)
{
    Build({false, true, true}, 1, 2, 0, false);
    MakeController();
    controller->handleEat(false);
    // handleEat(false) is the goat's meal and marks entry 1; entry 0 belongs to the wolf's.
    EXPECT_EQ(GetField<engine::Array<bool>>(controller, "_achieveState")[1], true);
    EXPECT_TRUE(elevator->EatStarted);
    // Stops a tenth of a second short of the five, so the block and the old states must still be
    // there.
    Seconds(4.9);
    EXPECT_TRUE(input->GlobalBlocked);
    EXPECT_EQ(helper->GoatState, 1) << "still before the reset";
    EXPECT_LT(fader->CurrentAlpha(), 0.01f);
    // The wolf's meal arrives while the countdown runs: it completes the achievement but must not
    // start another countdown, which the last check would notice two seconds after the reset.
    controller->handleEat(true);
    EXPECT_EQ(LogCount(kAllAte), 1) << "a second meal still counts";
    EXPECT_TRUE(Until([&] { return helper->GoatState == 0; }, 3.0));
    EXPECT_EQ(helper->CarrotState, 0);
    EXPECT_EQ(goat->ConnectedToPlace.Get(), starts[0]);
    EXPECT_FALSE(input->GlobalBlocked);
    EXPECT_FALSE(elevator->EatStarted);
    Seconds(2.0);
    EXPECT_FALSE(controller->EatStarted()) << "one countdown, one reset";
}

TEST_F(MainControllerTest, AWolfMealCountsDownSixSeconds)
{
    Build({true, true, true}, 0, 0);
    MakeController();
    controller->handleEat(true);
    // Still running at 5.5 and over within one more second: together the two checks put the end
    // close to six.
    Seconds(5.5);
    EXPECT_TRUE(controller->EatStarted());
    EXPECT_TRUE(Until([&] { return !controller->EatStarted(); }, 1.0));
}

TEST_F(MainControllerTest, TheAchievementComesWhenBothHaveEatenAlsoAcrossALoad)
{
    Build({true, true, true}, 0, 0);
    // Entry 0 is restored as already earned, so a single goat meal completes the pair.
    MakeController({true, false});
    controller->handleEat(false);
    EXPECT_EQ(LogCount(kAllAte), 1);
}

TEST_F(MainControllerTest, AllThreeInTheirBasketsOpenTheDoorAndTheLeversRiseOnEdgeZero)
{
    Build({false, false, false}, 3, 2, 0);
    MakeController();
    input->CurrentMap = map;
    map->CurrentPlayerEdge = 1;
    // Goat and carrot are marked as placed by hand, so the wolf landing in baskets[0], its correct
    // one, is the step that solves the puzzle.
    goat->CorrectPlace = carrot->CorrectPlace = true;
    wolf->PutOnFloor(baskets[0]);
    EXPECT_TRUE(controller->Solved());
    EXPECT_TRUE(controller->ToActivate->ActiveSelf());
    EXPECT_EQ(Current(controller->DoorAnimator.Get()), "open");
    EXPECT_EQ(Broadcasts().back(), "win");
    Frames(3);
    EXPECT_FALSE(levers->IsUp(0)) << "the levers wait for edge 0";
    // All levers were built down and stay down while the player is on edge 1; moving to edge 0
    // lets them rise.
    map->CurrentPlayerEdge = 0;
    Frames(2);
    EXPECT_TRUE(levers->IsUp(0) && levers->IsUp(1) && levers->IsUp(2));
}

} // namespace
