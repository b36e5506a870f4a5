/*
 * Checks how pointer steps, blocks, seeds and item drags act on a running game. Most tests play a
 * script and then compare the words a probe recorded, its last drag position or its press count;
 * the failing scripts are judged by the runner's message and line. World offsets in the scripts
 * count from the named object's middle, so the expected positions follow from the dial at -4 2.
 * Tests that play more than once keep the same game but get a new runner each time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/inventory/InventoryObject.h"
#include "core/inventory/InventoryUIManager.h"
#include "engine/core/Random.h"
#include "tests/app/PlaythroughFixture.h"

namespace playthrough_test
{
namespace
{

using PlaythroughPointerTest = PlaythroughFixture;

// Tells whether the event came at all, not how often or in what order, which suits the interface
// test, where the number of drag notices is left open.
bool Has(const PointerProbe* p, const std::string& e)
{
    return std::find(p->events.begin(), p->events.end(), e) != p->events.end();
}

TEST_F(PlaythroughPointerTest, PressMoveAndReleaseReachACollidersMouseNotices)
{
    // The move ends at -4 + 0.3 = -3.7, still inside the dial's right edge at -3.5, so no exit
    // comes before the hover to 6 3. The four frames give one drag notice each.
    auto r = Play(R"(
        press "Dial"
        move "Dial" 0.3 0 in 4 frames
        release
        hover 6 3
    )");
    ASSERT_TRUE(r.ok) << out.str();
    EXPECT_EQ(dial->Events(), "enter down drag drag drag drag up exit");
    EXPECT_NEAR(dial->lastDrag.x, -3.7f, 0.01f);
    EXPECT_NEAR(dial->lastDrag.y, 2.0f, 0.01f);
    EXPECT_TRUE(button->events.empty());
}

TEST_F(PlaythroughPointerTest, TapsAndDragsOfAnInterfaceObjectReachItsHandlersAtItsRectangle)
{
    auto r = Play(R"(
        tap "Button"
        drag "Button" to "Button" 80 0
    )");
    ASSERT_TRUE(r.ok) << out.str();
    for (const char* e : {"ui-enter", "ui-down", "ui-up", "ui-click", "ui-begin-drag", "ui-drag", "ui-end-drag"})
        EXPECT_TRUE(Has(button, e)) << e << " missing from: " << button->Events();
    EXPECT_TRUE(dial->events.empty());
}

TEST_F(PlaythroughPointerTest, ATurnCirclesTheObjectsMiddleByTheAngle)
{
    // The pointer takes hold half way to the right edge (0.25 from the middle) and turns a quarter
    // counter-clockwise, so the last drag is straight above the middle.
    auto r = Play("turn \"Dial\" by 90 in 30 frames");
    ASSERT_TRUE(r.ok) << out.str();
    EXPECT_EQ(dial->Downs, 1);
    EXPECT_NEAR(dial->lastDrag.x, -4.0f, 0.02f);
    EXPECT_NEAR(dial->lastDrag.y, 2.25f, 0.02f);
    // Each of the 30 frames gives one drag, and the press itself adds none.
    EXPECT_EQ(std::count(dial->events.begin(), dial->events.end(), "drag"), 30);
}

TEST_F(PlaythroughPointerTest, PointerStepsOutOfOrderFailAndSayWhy)
{
    struct Case
    {
        const char* script;
        const char* message;
    };
    // The second script stops with the pointer held, yet the third must get its own press
    // accepted, so a new run has to start with the pointer up. A drag's source may be an item or
    // an object, which is why its message rules out both.
    const Case cases[] = {
        {"release", "the pointer is not down"},
        {"press \"Dial\"\npress \"Dial\"", "the pointer is down already"},
        {"press \"Dial\"\nhover 0 0", "release first"},
        {"drag \"Ghost\" to \"Dial\"", "no item \"Ghost\", and there is no object of that name"},
        {"press \"Ghost\" 1 1", "there is no object \"Ghost\""},
    };
    for (const Case& c : cases)
    {
        out.str("");
        auto r = Play(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.script << "\n gave: " << r.message;
    }
}

TEST_F(PlaythroughPointerTest, RepeatAndIfActOnWhatTheGameShows)
{
    // Three passes bring Downs to 3 and end the repeat, and the first if presses once more, giving
    // 4. The second if is false, so its tap on the absent "Ghost" does not run; if it did, the run
    // would fail. The component is named once with its namespace and then without, and both must
    // be found.
    auto r = Play(R"(
        repeat until "Dial" PlaythroughTests.PointerProbe.Downs == 3 within 5s
          press "Dial"
          release
        end
        if "Dial" PointerProbe.Downs == 3 then press "Dial"
        release
        if "Dial" PointerProbe.Downs == 0 then tap "Ghost"
        expect "Dial" PointerProbe.Downs == 4
    )");
    EXPECT_TRUE(r.ok) << out.str();
    EXPECT_EQ(dial->Downs, 4);
}

TEST_F(PlaythroughPointerTest, ARepeatIsBoundedAndReportsTheStepThatFailedInside)
{
    long before = 0;
    {
        // The body is empty, so the repeat itself has to let frames pass or its time limit would
        // not be reached.
        auto r = Play(R"(
            repeat until "Dial" x > 100 within 0.5s
            end
        )");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("for 0.5 s until \"Dial\" x > 100, but it is at -4 2"), std::string::npos)
            << r.message;
        // At least one frame a pass: the half second passes in about thirty frames.
        EXPECT_GE(r.frames, 29);
        EXPECT_LE(r.frames, 33);
        before = r.frames;
    }
    out.str("");
    auto r = Play("wait 1 frame\nrepeat until \"Dial\" PointerProbe.Downs == 9\n  press \"Dial\"\n  tap \"Ghost\"\nend");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedLine, 4);
    EXPECT_NE(r.message.find("in pass 1 of the repeat, tap \"Ghost\": the pointer is down"), std::string::npos)
        << r.message;
    EXPECT_GT(before, 0);
}

TEST_F(PlaythroughPointerTest, ASeedStepSetsTheEnginesRandomState)
{
    engine::Random::InitState(7);
    // The value that seed 7 gives first. The state is then moved to 99, so the script's seed step
    // has to restore it; equal states give equal bits, so an exact comparison holds.
    const float first = engine::Random::Value();
    engine::Random::InitState(99);
    ASSERT_TRUE(Play("seed 7").ok) << out.str();
    EXPECT_EQ(engine::Random::Value(), first);
}

TEST_F(PlaythroughPointerTest, AnItemIsDraggedOnlyFromASlotOnScreen)
{
    // A closed panel at the top of the screen and its button, hidden until the first item comes.
    auto* panelObject = engine::GameObject::Create("Panel");
    panelObject->GetTransform()->SetPosition({0, 4});
    auto* grid = engine::GameObject::Create("Grid");
    grid->GetTransform()->SetParent(panelObject->GetTransform(), false);
    auto* buttonObject = engine::GameObject::Create("InventoryButton");
    buttonObject->SetActive(false);
    auto* panel = panelObject->AddComponent<InventoryUIManager>();
    panel->UIRepresentationPrefab = "HUD/InventorySlot";
    panel->GridLayoutTransform = grid->GetTransform();
    panel->InventoryButton = buttonObject->GetTransform();
    auto coin = std::make_shared<InventoryObject>();
    coin->Key = "coin";
    player->PlayerInventory = std::make_shared<PlayerCharacter::Inventory>();
    player->PlayerInventory->AddObjectToInventory(coin, true);
    // The panel has to be active for this frame, in which the coin gets its UIRepresentation.
    // Closing it earlier would leave nothing for the drag to find hidden.
    E().Step();
    panelObject->SetActive(false);
    ASSERT_TRUE(coin->UIRepresentation);

    auto r = Play("drag \"coin\" to \"Box\"");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("the item \"coin\" is not on screen"), std::string::npos) << r.message;
    // The runner must not open the panel by itself while a player has no button to do so.
    EXPECT_FALSE(panel->UIInventoryActive);

    // With its button shown, the panel opens as a player opens it, and the drag goes from there.
    buttonObject->SetActive(true);
    out.str("");
    r = Play("drag \"coin\" to \"Box\"");
    EXPECT_TRUE(r.ok) << out.str();
    EXPECT_TRUE(panelObject->ActiveSelf());
}

} // namespace
} // namespace playthrough_test
