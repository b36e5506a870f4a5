#include "persistence/loading/LoadManager.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "persistence/loading/ResourcesUnloader.h"
#include "persistence/services/GamesServiceHelper.h"

using engine::Log;
using engine::Str;

namespace
{
const char* const kLoaderScene = "Loader";
const char* const kChangeRoutine = "SceneChange";
} // namespace

ENGINE_DEFINE_CLASS(LoadManager, "LoadManager") {}

LoadManager* LoadManager::Instance()
{
    // The window already paces frames to the display's refresh rate, so there is no frame rate to set.
    return engine::Instance<LoadManager>::GetOrCreate();
}

void LoadManager::Start()
{
    if (engine::Instance<LoadManager>::Register(this))
        GetGameObject()->DontDestroyOnLoad();
}

bool LoadManager::LoadScene(const std::string& scenename, bool fromBundle)
{
    Log::Info(Str("loading scene ", scenename, " / from bundle? ", fromBundle ? "True" : "False"));
    if (!engine::SceneManager::Get().SceneFileExists(scenename))
    {
        // Checked before the open scene is replaced, so the game goes on where it is.
        Log::Error(Str("scene \"", scenename, "\" does not exist; the scene stays as it is"));
        LoadRefused.Invoke(scenename);
        return false;
    }
    _sceneLast = scenename;
    _bundleLast = fromBundle;
    if (LoadingProgress && !LoadingProgress->isDone())
    {
        // A second loading screen would queue behind the held target and wait for it for ever; the
        // newer change follows once the held target has opened.
        _followUp = true;
        Log::Info(Str("the change to ", scenename, " follows once the scene now loading has opened"));
        return true;
    }
    LoadingProgress = nullptr;
    BeginChange();
    return true;
}

void LoadManager::BeginChange()
{
    StopRoutine(kChangeRoutine);
    StartChange();
}

void LoadManager::StartChange()
{
    if (!_loader)
        _loader = engine::SceneManager::Get().LoadSceneAsync(kLoaderScene, engine::LoadSceneMode::Single);
    StartRoutine(kChangeRoutine, Change(_loader));
}

engine::Routine LoadManager::Change(std::shared_ptr<engine::AsyncOperation> loader)
{
    // The waits name the loads by plain pointer: GCC 12 destroys a co_await's temporaries twice, and
    // the routine's own copies keep the loads alive.
    co_await engine::WaitUntil([load = loader.get()] { return load->isDone(); });
    _withoutLoader = loader->Failed();
    if (_withoutLoader)
        Log::Error(Str("the loading screen \"", kLoaderScene, "\" could not be opened; ", _sceneLast,
                       " loads without it"));

    GamesServiceHelper* bridge = GamesServiceHelper::Instance();
    if (bridge)
        CheckOutBundles(*bridge);

    if (_bundleLast && bridge)
    {
        Log::Info(Str("Trying to get: ", _sceneLast));
        if (!bridge->SceneToBundleNameDictionary.ContainsKey(_sceneLast))
            // Asking for it would only repeat the bridge's complaint every frame.
            Log::Error(Str("no content bundle is named for scene ", _sceneLast, "; it loads without one"));
        else
            // A bridge gone meanwhile leaves nothing to wait for.
            while ((bridge = GamesServiceHelper::Instance()) && !bridge->GetBundleForScene(_sceneLast))
                co_await engine::NextFrame{};
        Log::Info("Trying to get sprites... ");
        bridge = GamesServiceHelper::Instance();
        if (bridge && bridge->AssetsBundleForScene.ContainsKey(_sceneLast))
            while ((bridge = GamesServiceHelper::Instance()) && !bridge->GetSpritesBundle(_sceneLast))
                co_await engine::NextFrame{};
    }
    else
        Log::Info("loading not from bundle");

    StartTarget();

    std::shared_ptr<engine::AsyncOperation> target = LoadingProgress;
    co_await engine::WaitUntil([load = target.get()] { return load->isDone(); });
    if (target->Failed())
        Log::Error(Str("scene ", _sceneLast, " could not be opened"));
    if (_followUp)
    {
        _followUp = false;
        LoadingProgress = nullptr;
        StartChange();
    }
}

void LoadManager::CheckOutBundles(GamesServiceHelper& bundles)
{
    if (bundles.LoadingSameScene(_sceneLast))
        return;
    bundles.UnloadAll();
    if (_bundleLast)
        if (ResourcesUnloader* unloader = ResourcesUnloader::Instance())
            unloader->UnloadAll();
}

void LoadManager::ReleasePointer()
{
    // Every scene the loader opens starts with the pointer on: a cutscene that hid it is gone, and
    // a scene that wants it hidden hides it when it starts, after this.
    engine::Cursor::SetVisible(true);
}

void LoadManager::StartTarget()
{
    _loader = nullptr;
    LoadingProgress = engine::SceneManager::Get().LoadSceneAsync(_sceneLast, engine::LoadSceneMode::Single);
    LoadingProgress->allowSceneActivation = _withoutLoader;
    if (_withoutLoader)
        ReleasePointer();
    if (!LoadingStarted.Empty())
        LoadingStarted.Invoke();
}
