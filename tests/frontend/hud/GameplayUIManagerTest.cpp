/*
 * Drives the HUD's hint page and settings button through their handlers, the Escape key and the
 * static hooks other systems call. A request to open the page is refused during a cutscene or
 * while input or the hint is blocked. A request to close takes one layer at a time, the large tip
 * and then the page; closing the page releases the input block, and for an idle player with empty
 * hands it also broadcasts "pip-close".
 */
#include <gtest/gtest.h>

#include "core/character/PlayerServices.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "frontend/menus/GamePauseUIManager.h"
#include "tests/frontend/hud/HudFixture.h"

namespace
{

class GameplayUIManagerTest : public HudFixture
{
protected:
    void TearDown() override
    {
        // The hook is static, and one test stores a lambda that refers to its own local variables,
        // so it must not last into the next test.
        GameplayUIManager::OpenPauseScreen() = nullptr;
        HudFixture::TearDown();
    }
    void TapEscape()
    {
        engine::InputSystem::Get().Scripted().TapKey(engine::KeyCode::Escape);
        // The press and the release take a step each. Without the second step the key could still
        // be down at the next tap, which would then not count as a new press.
        E().Step();
        E().Step(); // the key's release
    }
};

struct HintButtonCase
{
    const char* name;
    bool cutscene;
    bool blocked;
    bool blockHint;
    bool opens;
};

TEST_F(GameplayUIManagerTest, TheHintButtonAlwaysClicksAndOpensThePageOnlyWhenNothingForbidsIt)
{
    const HintButtonCase cases[] = {
        {"free", false, false, false, true},
        {"cutscene", true, false, false, false},
        {"input blocked", false, true, false, false},
        {"hint blocked", false, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        page->SetActive(false);
        // Undoes the previous case: the player left in a cutscene would make the next case refuse
        // the page for the wrong reason.
        player->SetTransitionForce(Transition::PlayerIdle);
        if (c.cutscene)
            player->SetCutsceneState(100.0f, false);
        input->Blocked = c.blocked;
        hud->BlockHint = c.blockHint;
        int clicks = Count(hudSounds, "click");

        hud->OnHintButton();
        EXPECT_EQ(Count(hudSounds, "click"), clicks + 1);
        EXPECT_EQ(page->ActiveSelf(), c.opens);
        if (c.opens)
        {
            EXPECT_TRUE(journal->ActiveSelf()) << "opens on the Journal tab";
        }
    }
}

TEST_F(GameplayUIManagerTest, OpeningAnOpenPageKeepsItsCurrentTab)
{
    hud->OpenHint();
    ASSERT_TRUE(page->ActiveSelf());
    // Changes the tab by hand, so a second OpenHint that went back to the Journal tab would be
    // noticed.
    journal->SetActive(false);
    collectionPage->SetActive(true);
    hud->OpenHint();
    EXPECT_FALSE(journal->ActiveSelf());
    EXPECT_TRUE(collectionPage->ActiveSelf());
}

TEST_F(GameplayUIManagerTest, TheCloseButtonAndEscapeCloseTheLargeTipFirstThenThePage)
{
    for (bool byEscape : {false, true})
    {
        SCOPED_TRACE(byEscape ? "Escape" : "close button");
        hud->OpenHint();
        game->LargeTip->SetActive(true);
        input->Blocked = true;
        // Counts are compared with their value at the start of the pass, because the loop runs
        // twice on the same HUD.
        int pipClose = BroadcastCount("pip-close");

        if (byEscape)
            TapEscape();
        else
            hud->OnHintCloseButton();
        EXPECT_FALSE(game->LargeTip->ActiveSelf());
        EXPECT_TRUE(page->ActiveSelf());
        EXPECT_TRUE(input->Blocked) << "closing the large tip releases nothing";

        if (byEscape)
            TapEscape();
        else
            hud->OnHintCloseButton();
        EXPECT_FALSE(page->ActiveSelf());
        EXPECT_FALSE(input->Blocked);
        EXPECT_EQ(BroadcastCount("pip-close"), pipClose + 1);
    }
    TapEscape();
    EXPECT_FALSE(page->ActiveSelf()) << "Escape on a closed page does nothing";
}

TEST_F(GameplayUIManagerTest, ClosingWhileThePlayerIsBusySendsNoPipCloseAndKeepsTheTargets)
{
    auto* coin = AddInteractable<InventoryOnFloorObject>("Coin", 1, 0.5f);
    player->SetTarget(coin, false);
    ASSERT_EQ(player->CurrentStateID(), StateID::PlayerMove);
    hud->OpenHint();
    input->Blocked = true;
    hud->OnHintCloseButton();
    EXPECT_FALSE(input->Blocked);
    EXPECT_EQ(BroadcastCount("pip-close"), 0);
    EXPECT_EQ(player->TargetInteractable.Get(), coin);

    // Makes the player idle, so that the object in the hands is now the one reason left for
    // holding back the broadcast.
    player->SetTransitionForce(Transition::PlayerIdle);
    player->ObjectInHands = coin;
    player->TargetInteractable = coin;
    hud->OpenHint();
    hud->OnHintCloseButton();
    EXPECT_EQ(player->TargetInteractable.Get(), coin);
    EXPECT_EQ(BroadcastCount("pip-close"), 0) << "an object in the hands keeps the device shut";
}

TEST_F(GameplayUIManagerTest, TheSettingsButtonOpensThePauseMenuThenClicks)
{
    std::vector<std::string> order;
    // Records how many clicks had sounded when the menu opened: "pause 0" followed by a count of 1
    // proves that the menu comes before the click.
    GameplayUIManager::OpenPauseScreen() = [&] {
        order.push_back("pause " + std::to_string(Count(hudSounds, "click")));
    };
    hud->OnSettingsButton();
    EXPECT_EQ(order, std::vector<std::string>{"pause 0"});
    EXPECT_EQ(Count(hudSounds, "click"), 1);

    GameplayUIManager::OpenPauseScreen() = nullptr;
    hud->OnSettingsButton();
    EXPECT_EQ(Count(hudSounds, "click"), 2) << "without a pause menu the button only clicks";

    // The hook was emptied above and the test does not fill it again, so the component must
    // install itself there when it is added.
    auto* pause = Child(hud->GetGameObject(), "PauseMenu")->AddComponent<GamePauseUIManager>();
    hud->OnSettingsButton();
    EXPECT_TRUE(pause->PauseMenuOpened) << "the scene's pause menu answers the button";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(GameplayUIManagerTest, ThePlayerSeesThePageThroughItsHooksAndTheHintDeviceOpensIt)
{
    EXPECT_FALSE(PlayerServices::Ask(PlayerServices::HintPageOpen()));
    PlayerServices::Call(PlayerServices::OpenHint());
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_TRUE(PlayerServices::Ask(PlayerServices::HintPageOpen()));

    engine::Engine::Destroy(hud->GetGameObject());
    E().Step();
    EXPECT_EQ(GameplayUIManager::Instance(), nullptr);
    EXPECT_FALSE(PlayerServices::Ask(PlayerServices::HintPageOpen())) << "a destroyed HUD counts as absent";
    // Nothing is checked afterwards: the call passes by returning normally although the HUD is
    // gone.
    PlayerServices::Call(PlayerServices::OpenHint());
}

} // namespace
