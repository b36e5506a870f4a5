/*
 * Hands a pointer click on its object to the gameplay interface's hint close handler; without a
 * GameplayUIManager the click has no effect.
 */
#include "frontend/hud/TurnOffHintOnClick.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "frontend/hud/GameplayUIManager.h"

ENGINE_DEFINE_CLASS(TurnOffHintOnClick, "TurnOffHintOnClick")
{
    builder.Field("HintWindow", &TurnOffHintOnClick::HintWindow);
}

void TurnOffHintOnClick::OnPointerClick(engine::PointerEventData&)
{
    if (GameplayUIManager* hud = GameplayUIManager::Instance())
        hud->OnHintCloseButton();
}
