#pragma once
// The in-game HUD over the play field: its inventory button and panel, the hint page and the
// settings button.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class InventoryUIManager;
class SoundHelperObject;

class GameplayUIManager : public engine::Behaviour
{
    ENGINE_CLASS(GameplayUIManager, engine::Behaviour)

public:
    // The HUD of the open scenes, found again after the cached one is destroyed; null when none.
    static GameplayUIManager* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The inventory panel's closing animation ended.
    void OnInventoryAnimationCloseEnd();

    engine::Handle<engine::GameObject> HintPage;
    engine::Handle<engine::GameObject> InventoryButton;
    bool InventoryActive = true;
    engine::Handle<InventoryUIManager> InventoryManager;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool BlockHint = false;

private:
    void LinkPanel();
};
