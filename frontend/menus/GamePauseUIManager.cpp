#include "frontend/menus/GamePauseUIManager.h"

#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(GamePauseUIManager, "GamePauseUIManager")
{
    builder.Field("Fading", &GamePauseUIManager::Fading);
}

namespace
{
engine::Handle<GamePauseUIManager>& Cache()
{
    static engine::Handle<GamePauseUIManager> cache;
    return cache;
}
} // namespace

GamePauseUIManager* GamePauseUIManager::Instance()
{
    if (GamePauseUIManager* m = Cache().Get(); m && !m->IsDestroyPending())
        return m;
    Cache() = engine::FindObjectOfType<GamePauseUIManager>(false);
    return Cache().Get();
}
