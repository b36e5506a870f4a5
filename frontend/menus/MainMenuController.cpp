#include "frontend/menus/MainMenuController.h"

#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(MainMenuController, "MainMenuController")
{
    builder.Field("Fading", &MainMenuController::Fading).DontSave();
}

MainMenuController* MainMenuController::Instance()
{
    MainMenuController* m = engine::Instance<MainMenuController>::Peek();
    return m && !m->IsDestroyPending() ? m : nullptr;
}

void MainMenuController::Start()
{
    if (!engine::Instance<MainMenuController>::Register(this))
        return;
    Fading = false;
}
