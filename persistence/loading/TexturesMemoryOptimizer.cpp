/*
 * Loads and clears the pictures of one window at a time. WindowLoad turns the window's references
 * into two lists of asynchronous requests, sprites and textures, with a counter for each.
 * Completions count their list down, and the last one hands the list's assets to the renderers or
 * materials. Loaded is raised separately, by routines that poll the requests and not the counters.
 * A new WindowLoad replaces both lists, after which completions of the earlier requests are
 * ignored.
 */
#include "persistence/loading/TexturesMemoryOptimizer.h"

#include <algorithm>

#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/services/ContentBundle.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/services/GamesServiceHelper.h"

using engine::Log;
using engine::Str;

namespace
{

// Pictures under the resource folder come with the build, not from the sprites bundle.
bool FromBundle(const std::string& reference) { return reference.find("Assets/Resources") == std::string::npos; }

std::string WindowName(const engine::GameObject* window) { return window ? window->Name() : std::string("(none)"); }

template <class Map>
auto* EntryOf(const Map& table, engine::GameObject* window)
{
    // Gives null for no window as well as for a window without an entry. A found entry may still
    // hold a null save, so callers test both.
    return window ? table.Find(engine::Handle<engine::GameObject>(window)) : nullptr;
}

// Counts a completed request of the latest window load down; true once it was the last one. A request
// of an earlier window load is no longer waited for.
template <class Requests>
bool CountsDown(const Requests& requests, int& counter, const engine::BundleAssetRequest& request)
{
    // Requests are compared by address. The lists share ownership of them, so the address of a
    // tracked request cannot be taken over by another one.
    auto mine = [&](const auto& entry) { return entry.first.get() == &request; };
    if (std::none_of(requests.begin(), requests.end(), mine))
        return false;
    // With three requests the counter goes from 3 to 2, 1 and 0, and only the third completion
    // returns true.
    return --counter <= 0;
}

} // namespace

ENGINE_DEFINE_CLASS(TexturesMemoryOptimizer, "MemoryOptimization.TexturesMemoryOptimizer")
{
    builder.Field("ToEnableIfNotSave", &TexturesMemoryOptimizer::ToEnableIfNotSave);
    builder.Field("SpriteRenderSaves", &TexturesMemoryOptimizer::SpriteRenderSaves);
    builder.Field("MeshRenderSaves", &TexturesMemoryOptimizer::MeshRenderSaves);
    builder.Field("Loaded", &TexturesMemoryOptimizer::Loaded);
    builder.Field("Unloaded", &TexturesMemoryOptimizer::Unloaded);
}

TexturesMemoryOptimizer* TexturesMemoryOptimizer::Instance() { return engine::Instance<TexturesMemoryOptimizer>::Find(); }

void TexturesMemoryOptimizer::Awake()
{
    Log::Info(" awake ");
    SaveLoadMenu* saves = SaveLoadMenu::Instance();
    // A restore names its own window through Initialize, so the start window is not loaded here
    // and Loaded stays false until then.
    if (saves && saves->Loading)
        Loaded = false;
    else
        Initialize(false, nullptr);
}

void TexturesMemoryOptimizer::OnDestroy()
{
    // Clears only the textures written into materials; the sprite renderers are not touched here.
    if (Unloaded)
        for (const auto& [window, save] : MeshRenderSaves)
            UnloadTextures(window.Get());
}

void TexturesMemoryOptimizer::Initialize(bool fromSave, engine::GameObject* toLoad)
{
    Log::Info(" Initialise ");
    // A fresh start passes once, a restore each time. When SetInitialized(true) was called before
    // a restore, a later Initialize(false, ...) ends here and cannot load the start window over
    // the restored one.
    if (_initialized && !fromSave)
        return;
    _initialized = true;
    Loaded = false;
    if (toLoad)
        WindowLoad(toLoad);
    if (fromSave)
    {
        // A restore that names no window has nothing to wait for; left unset, it would never end.
        if (!toLoad)
            Loaded = true;
        return;
    }
    Log::Info("not from save");
    WindowLoad(ToEnableIfNotSave.Get());
    StartRoutine(AwaitStartWindow());
}

engine::Routine TexturesMemoryOptimizer::AwaitStartWindow()
{
    // The condition reads the member lists, so if another WindowLoad replaces them meanwhile, this
    // waits for the newer requests before it enables the start window.
    co_await engine::WaitUntil([this] { return AllRequestsDone(); });
    Loaded = true;
    if (engine::GameObject* window = ToEnableIfNotSave.Get())
        window->SetActive(true);
}

void TexturesMemoryOptimizer::WindowLoad(engine::GameObject* window)
{
    Log::Info(Str(" loading window ", WindowName(window)));
    // Lowered before the lists are rebuilt, so whoever polls Loaded does not take the result of
    // the earlier window for this one.
    Loaded = false;

    _references.clear();
    _counter = 0;
    std::shared_ptr<engine::ContentBundle> bundle;
    bool bundleAsked = false;
    // Looks the bundle up at the first reference that needs it and at most once per call. A window
    // whose pictures all come with the build asks for no bundle, and a missing bundle logs one
    // error instead of one per reference. The window is not null when this runs, because EntryOf
    // finds nothing for a null window.
    auto bundleFor = [&]() {
        if (!bundleAsked)
        {
            bundleAsked = true;
            bundle = SpritesBundle(*window);
        }
        return bundle;
    };
    if (const auto* save = EntryOf(SpriteRenderSaves, window); save && *save)
        for (const std::shared_ptr<TextureSaveRef>& ref : (*save)->TextureSaveRefs)
            if (ref && FromBundle(ref->Reference) && bundleFor())
                _references.push_back({bundle->LoadAssetAsync<engine::Sprite>(ref->Reference), {ref}});
    // Counts requests, not references: null entries, pictures from the build and references
    // without a bundle were skipped above and must not be waited for.
    _counter = static_cast<int>(_references.size());

    _referencesM.clear();
    _counterM = 0;
    if (const auto* save = EntryOf(MeshRenderSaves, window); save && *save)
        for (const std::shared_ptr<MeshTextureSaveRef>& ref : (*save)->TextureSaveRefs)
            if (ref && FromBundle(ref->Reference) && bundleFor())
                _referencesM.push_back({bundle->LoadAssetAsync<engine::Texture>(ref->Reference), {ref}});
    _counterM = static_cast<int>(_referencesM.size());
    Log::Info(Str(" need to load textures : ", _counterM));

    // Bundle loads complete in a later frame, so subscribing after the counts are set is in time.
    engine::Handle<TexturesMemoryOptimizer> self(this);
    // The callbacks hold a handle instead of this, because a request may complete after the
    // optimizer has been destroyed.
    for (const auto& entry : _references)
        entry.first->Completed.Add([self](engine::BundleAssetRequest& r) {
            if (TexturesMemoryOptimizer* optimizer = self.Get())
                optimizer->OnSpriteLoaded(r);
        });
    for (const auto& entry : _referencesM)
        entry.first->Completed.Add([self](engine::BundleAssetRequest& r) {
            if (TexturesMemoryOptimizer* optimizer = self.Get())
                optimizer->OnTextureLoaded(r);
        });

    // Both start under one name, so the wait of the previous window load is stopped and a single
    // Status routine remains.
    StopRoutine("Status");
    StartRoutine("Status", Status());
}

engine::Routine TexturesMemoryOptimizer::Status()
{
    co_await engine::WaitUntil([this] { return AllRequestsDone(); });
    Loaded = true;
    Log::Info("status?");
}

bool TexturesMemoryOptimizer::AllRequestsDone() const
{
    auto done = [](const auto& entry) { return entry.first->Done(); };
    // An empty list counts as done, so a window that needs nothing from the bundle does not keep
    // its waiters waiting.
    return std::all_of(_references.begin(), _references.end(), done) &&
           std::all_of(_referencesM.begin(), _referencesM.end(), done);
}

std::shared_ptr<engine::ContentBundle> TexturesMemoryOptimizer::SpritesBundle(const engine::GameObject& window) const
{
    engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    std::string sceneName = scene ? scene->Name() : std::string();
    GamesServiceHelper* bridge = GamesServiceHelper::Instance();
    std::shared_ptr<engine::ContentBundle> bundle;
    // The bundle is asked for only when the helper's table lists the active scene. An unlisted
    // scene and a listed one that yields no bundle end alike: an error is logged, and the null
    // result makes WindowLoad skip the reference.
    if (bridge && bridge->AssetsBundleForScene.ContainsKey(sceneName))
        bundle = bridge->GetSpritesBundle(sceneName);
    if (!bundle)
        Log::Error(Str("scene ", sceneName, " has no sprites bundle loaded; the pictures of window ", window.Name(),
                       " stay as they are"));
    return bundle;
}

void TexturesMemoryOptimizer::OnSpriteLoaded(const engine::BundleAssetRequest& request)
{
    // Stops here for requests of an earlier window and for all but the last of this one, so the
    // loop below runs once per list.
    if (!CountsDown(_references, _counter, request))
        return;
    // A window's pictures appear together, when its last sprite has arrived.
    for (const auto& [r, refs] : _references)
        for (const std::shared_ptr<TextureSaveRef>& ref : refs)
            if (engine::SpriteRenderer* renderer = ref->SpriteRenderer.Get())
                renderer->SetSprite(r->As<engine::Sprite>());
}

void TexturesMemoryOptimizer::OnTextureLoaded(const engine::BundleAssetRequest& request)
{
    if (!CountsDown(_referencesM, _counterM, request))
        return;
    for (const auto& [r, refs] : _referencesM)
        for (const std::shared_ptr<MeshTextureSaveRef>& ref : refs)
        {
            std::shared_ptr<engine::Texture> texture = r->As<engine::Texture>();
            if (!texture)
                Log::Info(Str(" null asset! : ", ref->Reference));
            // A missing texture is logged above but still written, which leaves the material with
            // no main texture instead of the one it had before.
            if (ref->Material)
                ref->Material->SetMainTexture(texture);
            else
                Log::Error(Str("the texture reference ", ref->Reference, " has no material to receive it"));
            // Comes after the material has been given its texture, so the skeleton is initialised
            // again with the new one in place.
            if (engine::MeshRenderer* renderer = ref->MeshRenderer.Get())
                if (auto* skeleton = renderer->GetComponent<engine::SkeletonAnimation>())
                    skeleton->Initialize(true);
        }
}

void TexturesMemoryOptimizer::WindowUnload(engine::GameObject* window)
{
    Log::Info(Str(" unloading window ", WindowName(window)));
    UnloadSprites(window);
    UnloadTextures(window);
}

void TexturesMemoryOptimizer::UnloadSprites(engine::GameObject* window)
{
    const auto* save = EntryOf(SpriteRenderSaves, window);
    if (!save)
        return;
    // Uses the same test as WindowLoad, which loads only bundle pictures; a picture from the build
    // would not be put back by the next load of the window.
    if (*save)
        for (const std::shared_ptr<TextureSaveRef>& ref : (*save)->TextureSaveRefs)
            if (ref && FromBundle(ref->Reference))
                if (engine::SpriteRenderer* renderer = ref->SpriteRenderer.Get())
                    renderer->SetSprite(nullptr);
    // Must follow the loop: the renderers let go of their sprites first, and then the catalog is
    // asked to release what is unused.
    engine::AssetCatalog::Get().ReleaseUnused();
}

void TexturesMemoryOptimizer::UnloadTextures(engine::GameObject* window)
{
    const auto* save = EntryOf(MeshRenderSaves, window);
    if (!save)
        return;
    // Skeletons here draw their attachments by picture name and keep no atlas material, so a
    // reference without a material has nothing to clear.
    if (*save)
        for (const std::shared_ptr<MeshTextureSaveRef>& ref : (*save)->TextureSaveRefs)
            if (ref && FromBundle(ref->Reference) && ref->Material)
                ref->Material->SetMainTexture(nullptr);
    engine::AssetCatalog::Get().ReleaseUnused();
}

void TexturesMemoryOptimizer::ApplyMaterials()
{
    for (const auto& [window, save] : MeshRenderSaves)
        if (save)
            for (const std::shared_ptr<MeshTextureSaveRef>& ref : save->TextureSaveRefs)
            {
                // A null entry, a missing renderer or a renderer without a shared material skips
                // the reference and leaves its Material as it was.
                engine::MeshRenderer* renderer = ref ? ref->MeshRenderer.Get() : nullptr;
                std::shared_ptr<engine::Material> shared = renderer ? renderer->sharedMaterial() : nullptr;
                if (!shared)
                    continue;
                // A run-time copy is never written back into the scene's data.
                std::shared_ptr<engine::Material> copy = engine::Material::Instantiate(*shared);
                // The renderer and the reference must get the same copy. OnTextureLoaded writes
                // through the reference's Material, so with only one of the two changed the
                // texture would go into a material that this renderer does not draw with.
                renderer->SetSharedMaterial(copy);
                ref->Material = copy;
            }
}
