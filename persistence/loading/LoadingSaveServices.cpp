// The save manager restores a save through scene loading and the texture streamer; these are the
// calls it makes, installed when the program starts.

#include <memory>

#include "engine/object/Handle.h"
#include "persistence/loading/LoadManager.h"
#include "persistence/loading/TexturesMemoryOptimizer.h"
#include "persistence/save/SaveServices.h"

namespace
{

void LoadSavedScene(const std::string& scene, SaveServices::LoadStarted started)
{
    LoadManager* manager = LoadManager::Instance();
    engine::Handle<LoadManager> handle(manager);
    // Once: the next target load to begin is this one's.
    auto token = std::make_shared<engine::Event<>::Token>(0);
    *token = manager->LoadingStarted.Add([handle, token, started] {
        LoadManager* m = handle.Get();
        if (!m)
            return;
        m->LoadingStarted.Remove(*token);
        if (started)
            started(m->LoadingProgress);
    });
    if (!manager->LoadScene(scene, true))
        manager->LoadingStarted.Remove(*token);
}

bool PrepareTextures()
{
    TexturesMemoryOptimizer* textures = TexturesMemoryOptimizer::Instance();
    if (!textures)
        return false;
    textures->Loaded = false;
    textures->SetInitialized(true);
    return true;
}

const bool kInstalled = [] {
    SaveServices::LoadScene() = LoadSavedScene;
    SaveServices::TexturesPrepare() = PrepareTextures;
    SaveServices::TexturesInitialize() = [](engine::GameObject* window) {
        if (TexturesMemoryOptimizer* textures = TexturesMemoryOptimizer::Instance())
            textures->Initialize(true, window);
    };
    SaveServices::TexturesLoaded() = [] {
        TexturesMemoryOptimizer* textures = TexturesMemoryOptimizer::Instance();
        return !textures || textures->Loaded;
    };
    return true;
}();

} // namespace
