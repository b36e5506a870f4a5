/*
 * Checks how a HUD button makes its entrance: it starts over the walk map, plays its animation and
 * flies back to its place in the button row. The fixture builds the row and the button and records
 * the resting position; a test then attaches one of the two entrance components, due or not due,
 * and steps the engine by hand. The tests watch the state an entrance shares with the game, such
 * as the cursor, the input block and the checkpoint count. Timings are measured from after the
 * second step, when the animation is already playing.
 */
#include <gtest/gtest.h>

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "frontend/hud/HintButtonAppear.h"
#include "frontend/hud/InventoryButtonAppear.h"
#include "tests/core/support/GameplayFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace
{

// The HUD's button row with two buttons before the one under test, a flying layer above the screen,
// and the current screen's walk map away from the buttons.
class ButtonEntranceTest : public GameplayFixture
{
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        player->CanSwitch = false; // the player's own idle checkpoints stay out of the count
        map->GetTransform()->SetPosition({3, 1, 0});
        row = GameObject::Create("Buttons")->GetTransform();
        row->SetPosition({-6, 4, 0});
        // Two siblings go in first, so the button starts at index 2; the hint test can then tell a
        // return to index 0 from a button that never left its place.
        for (const char* name : {"Settings", "Other"})
            GameObject::Create(name)->GetTransform()->SetParent(row);
        flying = GameObject::Create("Flying")->GetTransform();
        button = GameObject::Create("Button");
        button->GetTransform()->SetParent(row);
        button->GetTransform()->SetLocalPosition({2, 0, 0});
        sounds = button->AddComponent<SoundHelperObject>();
        skeleton = button->AddComponent<engine::SkeletonGraphic>();
        skeleton->DataAsset = engine::SkeletonDataAsset::Load("HudButton");
        skeleton->Initialize(true);
        // Taken last, once parent and offset are set: the row's (-6, 4, 0) plus the local (2, 0,
        // 0) gives (-4, 4, 0), well away from the map at (3, 1, 0).
        home = button->GetTransform()->position();
    }

    HintButtonAppear* AddHintEntrance(bool due)
    {
        auto* a = button->AddComponent<HintButtonAppear>();
        a->Animator = skeleton;
        a->AnimatorButton = skeleton;
        a->ToSetParent = flying;
        a->SoundHelper = sounds;
        a->SpeedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        a->NeedToAppear = due;
        return a;
    }
    // Sets neither a flying layer nor a second animator, because this entrance moves the button
    // within its own row.
    InventoryButtonAppear* AddInventoryEntrance(bool due)
    {
        auto* a = button->AddComponent<InventoryButtonAppear>();
        a->Animator = skeleton;
        a->SoundHelper = sounds;
        a->SpeedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        a->NeedToAppear = due;
        return a;
    }
    std::string Playing() const
    {
        // With no entry on track 0 the result is an empty string, so a comparison fails readably
        // instead of following a null pointer.
        auto* entry = skeleton->GetAnimationState()->GetCurrent(0);
        return entry ? entry->AnimationName() : "";
    }
    void ExpectHome() const
    {
        EXPECT_EQ(button->GetTransform()->parent(), row);
        EXPECT_LT(Vector3::Distance(button->GetTransform()->position(), home), 1e-4f);
    }

    engine::Transform* row = nullptr;
    engine::Transform* flying = nullptr;
    GameObject* button = nullptr;
    SoundHelperObject* sounds = nullptr;
    engine::SkeletonGraphic* skeleton = nullptr;
    Vector3 home;
};

TEST_F(ButtonEntranceTest, WithoutADueEntranceEitherButtonShowsIdleAndTouchesNothing)
{
    for (bool hint : {true, false})
    {
        SCOPED_TRACE(hint ? "hint button" : "inventory button");
        engine::Component* entrance = hint ? static_cast<engine::Component*>(AddHintEntrance(false))
                                           : static_cast<engine::Component*>(AddInventoryEntrance(false));
        E().Step();
        E().Step();
        EXPECT_EQ(Playing(), "idle");
        EXPECT_TRUE(engine::Cursor::visible());
        EXPECT_FALSE(input->Blocked);
        ExpectHome();
        EXPECT_TRUE(sounds->Requested().empty());
        engine::Engine::Destroy(entrance);
        // An idle entry left on track 0 by the first pass could satisfy the second pass's check,
        // so the tracks are cleared; the step then lets the destruction take effect before the
        // other component is added.
        skeleton->GetAnimationState()->ClearTracks();
        E().Step();
    }
}

TEST_F(ButtonEntranceTest, TheHintButtonFliesHomeAfterItsAnimationButWaitsForTheInputBlockToFinish)
{
    auto* entrance = AddHintEntrance(true);
    int raised = 0;
    entrance->OnHintButtonAppearComplete.Add([&] { ++raised; });
    E().Step();
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_EQ(button->GetTransform()->parent(), flying);
    EXPECT_EQ(button->GetTransform()->position(), map->GetTransform()->position());
    E().Step();
    EXPECT_EQ(Playing(), "appearence");
    EXPECT_EQ(sounds->Requested(), std::vector<std::string>{"appear"});

    // Blocked from outside once the entrance is under way. The block delays neither the flight nor
    // the event, just the return to the row that is checked below.
    input->Blocked = true;
    float start = engine::Time::time();
    ASSERT_TRUE(E().StepUntil([&] { return raised > 0; }, 600));
    // One second of animation, half a second of rest, 0.6 s of flight.
    EXPECT_NEAR(engine::Time::time() - start, 2.1f, 0.05f);
    E().AdvanceTime(1.0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(button->GetTransform()->parent(), flying) << "held while input is blocked";
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_TRUE(entrance->IsEnabled());

    input->Blocked = false;
    E().Step();
    ExpectHome();
    EXPECT_EQ(button->GetTransform()->GetSiblingIndex(), 0u);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_FALSE(entrance->IsEnabled());
    EXPECT_FALSE(entrance->NeedToAppear);
    EXPECT_EQ(raised, 1);
}

TEST_F(ButtonEntranceTest, TheInventoryButtonBlocksClicksUntilItsFlightEndsThenTakesACheckpoint)
{
    auto* entrance = AddInventoryEntrance(true);
    int before = checkpoints;
    E().Step();
    EXPECT_TRUE(input->Blocked);
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_EQ(button->GetTransform()->parent(), row) << "it flies in place, not re-parented";
    EXPECT_EQ(button->GetTransform()->position(), map->GetTransform()->position());
    E().Step();
    EXPECT_EQ(Playing(), "appearence");
    float start = engine::Time::time();

    // 3.4 s falls just short of the expected 3.53 s, so an entrance that released the input before
    // its flight was over would fail here.
    E().AdvanceTime(3.4);
    EXPECT_TRUE(input->Blocked);
    ASSERT_TRUE(E().StepUntil([&] { return !input->Blocked; }, 600));
    EXPECT_NEAR(engine::Time::time() - start, 3.53f, 0.05f);
    ExpectHome();
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_FALSE(entrance->IsEnabled());
    EXPECT_FALSE(entrance->NeedToAppear);
    EXPECT_EQ(checkpoints, before + 1);
    // The watchdog test below finds its limit at about 4.0 s from the same starting point. Here
    // 3.53 + 2.0 = 5.53 s have passed, so a late second checkpoint would already be counted.
    E().AdvanceTime(2.0);
    EXPECT_EQ(checkpoints, before + 1) << "the watchdog stays quiet after a normal entrance";
}

TEST_F(ButtonEntranceTest, TheWatchdogEndsAnInventoryEntranceWhoseFlightNeverComes)
{
    auto* entrance = AddInventoryEntrance(true);
    int before = checkpoints;
    E().Step();
    E().Step();
    // Stopping the flight leaves the watchdog to end the entrance, about half a second later than
    // the 3.53 s of a normal one. It must also put the button home itself, since the flight can no
    // longer do so.
    entrance->StopRoutine("FlightBack");
    float start = engine::Time::time();
    ASSERT_TRUE(E().StepUntil([&] { return !input->Blocked; }, 600));
    EXPECT_NEAR(engine::Time::time() - start, 4.0f, 0.05f);
    ExpectHome();
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_FALSE(entrance->NeedToAppear);
    EXPECT_EQ(checkpoints, before + 1);
}

} // namespace
