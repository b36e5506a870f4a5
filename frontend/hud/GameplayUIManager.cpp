/*
 * Joins the HUD's buttons to the hint window, the inventory panel and the pause menu. Calls run
 * both ways: the buttons' handlers are registered by name, while the core reaches the HUD through
 * hooks in InventoryUIManager and PlayerServices that Awake installs. Those hooks hold a handle or
 * look the HUD up anew instead of keeping a bare pointer. Start subscribes to the solved event of
 * KeyMiniGame, and OnDestroy drops that subscription and the panel link.
 */
#include "frontend/hud/GameplayUIManager.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerServices.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/input/InputController.h"
#include "core/inventory/InventoryUIManager.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "frontend/hud/HintWindowController.h"
#include "frontend/hud/KeyMiniGame.h"

ENGINE_DEFINE_CLASS(GameplayUIManager, "GameplayUIManager")
{
    builder.Field("KeyMinigame", &GameplayUIManager::KeyMinigame);
    builder.Field("HintPage", &GameplayUIManager::HintPage);
    builder.Field("InventoryButton", &GameplayUIManager::InventoryButton);
    builder.Field("InventoryActive", &GameplayUIManager::InventoryActive);
    builder.Field("InventoryManager", &GameplayUIManager::InventoryManager);
    builder.Field("SoundHelper", &GameplayUIManager::SoundHelper);
    builder.Field("BlockHint", &GameplayUIManager::BlockHint);
    builder.Method("OnHintButton", &GameplayUIManager::OnHintButton);
    builder.Method("OpenHint", &GameplayUIManager::OpenHint);
    builder.Method("OnHintCloseButton", &GameplayUIManager::OnHintCloseButton);
    builder.Method("OnSettingsButton", &GameplayUIManager::OnSettingsButton);
    builder.Method("OnInventoryAnimationCloseEnd", &GameplayUIManager::OnInventoryAnimationCloseEnd);
    builder.Method("OnHintGameSolved", &GameplayUIManager::OnHintGameSolved);
}

GameplayUIManager* GameplayUIManager::Instance()
{
    // A HUD already marked for destruction is passed over so that the search can find another. The
    // one found is linked at once, so the link does not depend on its Awake having run.
    GameplayUIManager* hud = engine::Instance<GameplayUIManager>::Peek();
    if (hud && !hud->IsDestroyPending())
        return hud;
    hud = engine::Instance<GameplayUIManager>::Find();
    if (hud)
        hud->LinkPanel();
    return hud;
}

std::function<void()>& GameplayUIManager::OpenPauseScreen()
{
    // A function-local static is built on first use, so the hook can be installed at any time,
    // even before a HUD exists.
    static std::function<void()> open;
    return open;
}

void GameplayUIManager::LinkPanel()
{
    // The core reaches the panel and the button's first showing through this link, which works
    // while the panel's object is inactive.
    auto& link = InventoryUIManager::Hud();
    link.Panel = InventoryManager;
    // The lambda is stored in a shared link and can outlast this HUD, so it captures a handle and
    // checks it on each call.
    engine::Handle<GameplayUIManager> self = this;
    link.InventoryButtonShown = [self] {
        if (GameplayUIManager* hud = self.Get())
            hud->InventoryActive = true;
    };
}

void GameplayUIManager::Awake()
{
    LinkPanel();
    // The player's states and bodies ask about the hint page through these; they look the HUD up
    // on every call, so they stay safe after it is gone.
    PlayerServices::HintPageOpen() = [] {
        GameplayUIManager* hud = Instance();
        engine::GameObject* page = hud ? hud->HintPage.Get() : nullptr;
        return page && page->ActiveSelf();
    };
    PlayerServices::OpenHint() = [] {
        if (GameplayUIManager* hud = Instance())
            hud->OpenHint();
    };
}

void GameplayUIManager::Start()
{
    // All HUDs write to the same link, so it is set again in case another one took it over after
    // Awake.
    LinkPanel();
    if (!InventoryActive)
        if (engine::GameObject* button = InventoryButton.Get())
            button->SetActive(false);
    engine::Handle<GameplayUIManager> self = this;
    // The token is kept so that OnDestroy can take exactly this handler out of the shared event.
    _solvedHandler = KeyMiniGame::OnGameSolved.Add([self] {
        if (GameplayUIManager* hud = self.Get())
            hud->OnHintGameSolved();
    });
}

void GameplayUIManager::Update()
{
    engine::GameObject* page = HintPage.Get();
    // Each press closes one layer: with the large tip open, the first Escape hides the tip and the
    // second closes the page.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && page && page->ActiveInHierarchy())
        OnHintCloseButton();
}

void GameplayUIManager::OnDestroy()
{
    KeyMiniGame::OnGameSolved.Remove(_solvedHandler);
    auto& link = InventoryUIManager::Hud();
    // The link is cleared only while it still names this HUD's panel, so a HUD destroyed late does
    // not cut off its successor.
    if (link.Panel.Get() == InventoryManager.Get())
    {
        link.Panel.Reset();
        link.InventoryButtonShown = nullptr;
    }
    engine::Instance<GameplayUIManager>::Forget(this);
}

void GameplayUIManager::Click()
{
    if (SoundHelperObject* sounds = SoundHelper.Get())
        sounds->OnSoundEvent("click");
}

void GameplayUIManager::OnHintButton()
{
    // The click sounds even when the checks below keep the page closed.
    Click();
    PlayerCharacter* player = PlayerCharacter::Instance();
    if (player && player->CurrentStateID() == StateID::PlayerCutscene)
        return;
    InputController* input = InputController::Instance();
    if ((input && input->Blocked) || BlockHint)
        return;
    OpenHint();
}

void GameplayUIManager::OpenHint()
{
    engine::GameObject* page = HintPage.Get();
    if (page && page->ActiveSelf())
        return;
    if (page)
        page->SetActive(true);
    // Without force, a journal page left open from last time stays as it is.
    if (HintWindowController* window = HintWindowController::Instance())
        window->OnJournal(false);
}

void GameplayUIManager::OnHintCloseButton()
{
    KeyMiniGame* game = KeyMinigame.Get();
    engine::GameObject* largeTip = game ? game->LargeTip.Get() : nullptr;
    if (largeTip && largeTip->ActiveSelf())
    {
        largeTip->SetActive(false);
        return;
    }
    if (engine::GameObject* page = HintPage.Get())
        page->SetActive(false);
    if (InputController* input = InputController::Instance())
        input->Blocked = false;
    PlayerCharacter* player = PlayerCharacter::Instance();
    // Only an idle player with empty hands gets the closing animation; in other states the page
    // just disappears.
    if (player && player->CurrentStateID() == StateID::PlayerIdle && !player->ObjectInHands)
    {
        player->ClearTargets();
        player->AnimationCall.Invoke("pip-close", true, 0.0f);
    }
}

void GameplayUIManager::OnSettingsButton()
{
    // The hook is empty until it is installed, and calling an empty std::function throws.
    if (OpenPauseScreen())
        OpenPauseScreen()();
    Click();
}

void GameplayUIManager::OnInventoryAnimationCloseEnd()
{
    if (InventoryUIManager* panel = InventoryUIManager::Instance())
        panel->SetUIInventoryInactive();
}

void GameplayUIManager::OnHintGameSolved()
{
    if (KeyMiniGame* game = KeyMinigame.Get())
        game->Initialize();
}
