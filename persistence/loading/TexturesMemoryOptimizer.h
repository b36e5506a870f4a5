#pragma once
// Streams the pictures of a location's screens (windows) from the scene's sprites bundle: on a fresh
// start it loads the start window's pictures and then enables that window; a save restore instead
// asks it to load the restored window and waits for Loaded. Only the latest window's requests are
// tracked. One per location scene.

#include <memory>
#include <utility>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "persistence/loading/MeshRendererTextureSave.h"
#include "persistence/loading/SpriteRendererTextureSave.h"

namespace engine
{
class BundleAssetRequest;
class ContentBundle;
} // namespace engine

class TexturesMemoryOptimizer : public engine::Behaviour
{
    ENGINE_CLASS(TexturesMemoryOptimizer, engine::Behaviour)

public:
    // The optimizer of the open scenes, found on first use and cached; null when there is none.
    static TexturesMemoryOptimizer* Instance();

    // The start window: loaded, then enabled, on a fresh start.
    engine::Handle<engine::GameObject> ToEnableIfNotSave;
    GameObjectToSpriteRendererTextureSavesDictionary SpriteRenderSaves;
    GameObjectToMeshRendererTextureSavesDictionary MeshRenderSaves;
    // Every request of the latest window load has finished.
    bool Loaded = false;
    // Destroying the optimizer clears every window's textures.
    bool Unloaded = false;

    void Awake() override;
    void OnDestroy() override;

    // Loads `toLoad` (when given); on a fresh start (fromSave false, only the first time) loads the
    // start window too and enables it once everything has arrived.
    void Initialize(bool fromSave, engine::GameObject* toLoad);
    void WindowLoad(engine::GameObject* window);
    void WindowUnload(engine::GameObject* window);
    // Gives every texture reference a hidden run-time copy of its renderer's material to write into.
    void ApplyMaterials();

    // A restore marks the start load as made before it loads its own window.
    bool Initialized() const { return _initialized; }
    void SetInitialized(bool initialized) { _initialized = initialized; }
    // Requests of the latest window load not yet completed.
    int PendingSprites() const { return _counter; }
    int PendingTextures() const { return _counterM; }

private:
    template <class Ref>
    using Requests = std::vector<std::pair<std::shared_ptr<engine::BundleAssetRequest>, std::vector<std::shared_ptr<Ref>>>>;

    engine::Routine AwaitStartWindow();
    engine::Routine Status();
    bool AllRequestsDone() const;
    std::shared_ptr<engine::ContentBundle> SpritesBundle(const engine::GameObject& window) const;
    void OnSpriteLoaded(const engine::BundleAssetRequest& request);
    void OnTextureLoaded(const engine::BundleAssetRequest& request);
    void UnloadSprites(engine::GameObject* window);
    void UnloadTextures(engine::GameObject* window);

    bool _initialized = false;
    int _counter = 0;
    int _counterM = 0;
    Requests<TextureSaveRef> _references;
    Requests<MeshTextureSaveRef> _referencesM;
};
