#pragma once
// The in-game HUD over the play field: the hint button and its page, the settings button and the
// inventory button with its panel. It deals a fresh key minigame whenever one is solved.

#include <functional>

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class InventoryUIManager;
class KeyMiniGame;
class SoundHelperObject;

class GameplayUIManager : public engine::Behaviour
{
    ENGINE_CLASS(GameplayUIManager, engine::Behaviour)

public:
    // The HUD of the open scenes, found again after the cached one is destroyed; null when none.
    static GameplayUIManager* Instance();
    // Opens the pause menu (GamePauseUIManager.OpenPauseScreen); the pause menu installs it.
    static std::function<void()>& OpenPauseScreen();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The hint button: "click", then the hint page unless a cutscene, the input block or BlockHint
    // forbids it.
    void OnHintButton();
    // Shows the hint page on its Journal tab; nothing when the page is open already.
    void OpenHint();
    // Closes the large tip when it is open, else the hint page (and releases the input block).
    void OnHintCloseButton();
    void OnSettingsButton();
    // The inventory panel's closing animation ended.
    void OnInventoryAnimationCloseEnd();
    // A key minigame was solved: deal the next lock.
    void OnHintGameSolved();

    engine::Handle<KeyMiniGame> KeyMinigame;
    engine::Handle<engine::GameObject> HintPage;
    engine::Handle<engine::GameObject> InventoryButton;
    bool InventoryActive = true;
    engine::Handle<InventoryUIManager> InventoryManager;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool BlockHint = false;

private:
    void LinkPanel();
    void Click();

    engine::Event<>::Token _solvedHandler = 0;
};
