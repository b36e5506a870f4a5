#include "frontend/hud/GameplayUIManager.h"

#include "core/audio/SoundHelperObject.h"
#include "core/inventory/InventoryUIManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(GameplayUIManager, "GameplayUIManager")
{
    builder.Field("HintPage", &GameplayUIManager::HintPage);
    builder.Field("InventoryButton", &GameplayUIManager::InventoryButton);
    builder.Field("InventoryActive", &GameplayUIManager::InventoryActive);
    builder.Field("InventoryManager", &GameplayUIManager::InventoryManager);
    builder.Field("SoundHelper", &GameplayUIManager::SoundHelper);
    builder.Field("BlockHint", &GameplayUIManager::BlockHint);
    builder.Method("OnInventoryAnimationCloseEnd", &GameplayUIManager::OnInventoryAnimationCloseEnd);
}

GameplayUIManager* GameplayUIManager::Instance()
{
    GameplayUIManager* hud = engine::Instance<GameplayUIManager>::Peek();
    if (hud && !hud->IsDestroyPending())
        return hud;
    hud = engine::Instance<GameplayUIManager>::Find();
    if (hud)
        hud->LinkPanel();
    return hud;
}

void GameplayUIManager::LinkPanel()
{
    // The core reaches the panel and the button's first showing through this link, which works
    // while the panel's object is inactive.
    auto& link = InventoryUIManager::Hud();
    link.Panel = InventoryManager;
    engine::Handle<GameplayUIManager> self = this;
    link.InventoryButtonShown = [self] {
        if (GameplayUIManager* hud = self.Get())
            hud->InventoryActive = true;
    };
}

void GameplayUIManager::Awake() { LinkPanel(); }

void GameplayUIManager::Start()
{
    LinkPanel();
    if (!InventoryActive)
        if (engine::GameObject* button = InventoryButton.Get())
            button->SetActive(false);
}

void GameplayUIManager::OnDestroy()
{
    auto& link = InventoryUIManager::Hud();
    if (link.Panel.Get() == InventoryManager.Get())
    {
        link.Panel.Reset();
        link.InventoryButtonShown = nullptr;
    }
    engine::Instance<GameplayUIManager>::Forget(this);
}

void GameplayUIManager::OnInventoryAnimationCloseEnd()
{
    if (InventoryUIManager* panel = InventoryUIManager::Instance())
        panel->SetUIInventoryInactive();
}
