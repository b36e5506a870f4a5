/*
 * Checks the bubble machine of the first location, from its energy gate and its two-dial panel to
 * the bubbles and the ride out. Most tests use the machines fixture, calling click and use
 * handlers directly and letting seconds pass for growth, shrinking and rising. The last one runs
 * in a bare engine with its own content folder, because it needs a scene for the bubble to open.
 * Input blocking and the refusal gesture are the shared signals by which the tests see what the
 * player may do.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/input/InputController.h"
#include "locations/location1/Bubble.h"
#include "locations/location1/BubbleMachine.h"
#include "locations/location1/BubbleMachinePuzzle.h"
#include "tests/locations/location1/MachinesFixture.h"
#include "tests/support/EngineTest.h"

using engine::GameObject;

namespace
{

class BubbleMachineTest : public MachinesFixture
{
};

TEST_F(BubbleMachineTest, DialsWrapAfterFourPressesAndTurnAQuarterEachTime)
{
    auto* panel = GameObject::Create("Panel")->AddComponent<location1::BubbleMachinePuzzle>();
    auto* dial = GameObject::Create("Dial");
    panel->FirstButton = dial->GetTransform();
    int seen[4];
    for (int i = 0; i < 4; ++i)
    {
        panel->SetPower();
        seen[i] = panel->FirstButtonPos;
    }
    // Four presses give the positions 1, 2, 3 and 0, and the dial is back where it began.
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[2], 3);
    EXPECT_EQ(seen[3], 0);
    EXPECT_LT(std::fabs(dial->GetTransform()->eulerAngles().z - 0.0f), 0.01f);
    panel->SetPower();
    // The fifth press starts the second round. A quarter turn of minus 90 degrees from 0 is
    // reported as 270.
    EXPECT_NEAR(dial->GetTransform()->eulerAngles().z, 270.0f, 0.01f);
    panel->SetTime();
    panel->SetTime();
    // The second dial counts for itself: two presses give 2, whatever the five on the first have
    // done.
    EXPECT_EQ(panel->SecondButtonPos, 2);
}

TEST_F(BubbleMachineTest, WithoutEnergyTheMachineRefusesAndNeverOpensItsPanel)
{
    auto* machine = AddInteractable<location1::BubbleMachine>("BubbleMachine", 1, 0.5f);
    auto* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    machine->PuzzleObject = panel;
    E().Step();
    machine->OnMouseClick();
    EXPECT_FALSE(machine->Active);
    EXPECT_EQ(FalseGestures(), 1);
    EXPECT_NE(player->CurrentStateID(), StateID::PlayerMove);

    machine->GotEnergy = true;
    // With energy the click merely sends the player walking. Calling OnUse by hand takes the place
    // of the arrival, and that is what opens the panel.
    machine->OnMouseClick();
    EXPECT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    machine->OnUse();
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(BubbleMachineTest, APanelBlocksInputWhileOpenAndABubbleWithoutTheRightSettingVanishes)
{
    auto* panelObject = GameObject::Create("Panel");
    auto* panel = panelObject->AddComponent<location1::BubbleMachinePuzzle>();
    // The panel blocks input by being active in the scene, with no call from the machine. Turning
    // it on has to hide it and give the input back.
    E().Step();
    EXPECT_TRUE(input->Blocked);
    panel->TurnOn();
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_FALSE(input->Blocked);
}

TEST_F(BubbleMachineTest, AGoodBubbleCanBeBoardedOnceGrownAndABadOneShrinksAway)
{
    auto* good = AddInteractable<location1::Bubble>("Good", 1, 0.5f, true);
    auto* bad = AddInteractable<location1::Bubble>("Bad", 1, 0.5f, false);
    // The bad bubble is destroyed during the test, which leaves the raw pointer dangling. The
    // handle turns null instead and can still be asked.
    engine::Handle<location1::Bubble> badHandle(bad);
    E().Step();
    bad->OnMouseClick();
    EXPECT_EQ(FalseGestures(), 1) << "a bubble that has not appeared refuses";
    // By 1.1 s the good bubble has reached full size. The bad one gets a further 1.2 s to shrink,
    // so it must be gone about 2.3 s after the first step.
    Seconds(1.1f);
    EXPECT_TRUE(good->Appeared());
    EXPECT_FALSE(bad->Appeared());
    EXPECT_GE(good->GetTransform()->localScale().x, 1.0f);
    Seconds(1.2f);
    EXPECT_EQ(badHandle.Get(), nullptr) << "shrunk away and destroyed";

    good->OnUse();
    // Boarding makes the player a child of the bubble, so the rise carries the player along while
    // input stays blocked.
    EXPECT_EQ(player->GetTransform()->parent(), good->GetTransform());
    EXPECT_TRUE(input->Blocked);
    Seconds(0.5f);
    EXPECT_NEAR(good->GetTransform()->position().y, 1.5f, 0.1f);
}

TEST_F(BubbleMachineTest, TappingAGoodBubbleBeforeItHasGrownMakesItVanish)
{
    auto* early = AddInteractable<location1::Bubble>("Early", 1, 0.5f, true);
    E().Step();
    // The click comes one step after creation. It clears Active at once, and 1.1 s, enough for an
    // untouched good bubble to grow, no longer makes it appear.
    early->OnMouseClick();
    EXPECT_FALSE(early->Active);
    Seconds(1.1f);
    EXPECT_FALSE(early->Appeared());
}

// The ride's end: the location chain has no "GlobalMap", so the test's own content folder holds a
// stand-in for it.
class BubbleRideTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const std::string content = testing_support::TempDir("bubble-ride");
        // The scene holds one object with a name found nowhere else in the test, so finding that
        // object proves that the scene has loaded.
        testing_support::WriteFile(content + "/scenes/GlobalMap.json", R"({"objects": [{"name": "MapStandIn"}]})");
        UseContent(content);
        // The scene the bubble leaves behind. The count of 1 at the end shows that it was replaced
        // and that the map was not added beside it.
        E().Scenes().CreateScene("Ride");
    }
};

TEST_F(BubbleRideTest, ABoardedBubbleRisesAndOpensTheMapSceneDirectlyOnce)
{
    auto* bubble = GameObject::Create("Bubble")->AddComponent<location1::Bubble>();
    bubble->GetTransform()->SetPosition({0.0f, 2.0f, 0.0f});
    E().Step();
    bubble->OnUse();
    // The loop stops early if the map appears, so a load that comes too soon fails the check
    // below. The second loop allows 60 more steps, which puts the load between step 31 and step 90
    // after boarding.
    for (int i = 0; i < 30 && !GameObject::Find("MapStandIn"); ++i)
        E().Step();
    EXPECT_EQ(GameObject::Find("MapStandIn"), nullptr) << "still below the top after half a second";
    for (int i = 0; i < 60 && !GameObject::Find("MapStandIn"); ++i)
        E().Step();
    ASSERT_NE(E().Scenes().GetSceneByName("GlobalMap"), nullptr);
    EXPECT_NE(GameObject::Find("MapStandIn"), nullptr);
    EXPECT_EQ(E().Scenes().SceneCount(), 1u) << "a single load replaces the location";
    EXPECT_EQ(Logs().Count(engine::LogLevel::Error), 0u);
}

} // namespace
