/*
 * Owns the open scenes and decides when they are loaded, made active and closed. Load and unload
 * requests wait in a queue that ProcessLoads works through in order, while LoadSceneNow goes
 * straight to Activate. Activate builds the objects through SceneLoader, and Close is the way out
 * for a listed scene. The kept scene stands apart from the list, so a Single load does not close
 * it.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"

namespace engine
{

namespace
{
const char* kKeptSceneName = "DontDestroyOnLoad";
}

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() { CloseAll(); }

SceneManager& SceneManager::Get() { return Engine::Current().Scenes(); }

// Refuses null, the kept scene and a scene not yet marked loaded. The event fires after _active
// has changed, and not at all when the scene was active already, though the call still returns
// true.
bool SceneManager::SetActiveScene(Scene* scene)
{
    if (!scene || scene == _kept.get() || !scene->IsLoaded())
        return false;
    Scene* previous = _active;
    _active = scene;
    if (previous != scene)
        activeSceneChanged.Invoke(previous, scene);
    return true;
}

Scene* SceneManager::GetSceneAt(size_t index) const { return index < _scenes.size() ? _scenes[index].get() : nullptr; }

// When several open scenes share a name, the one opened first is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    for (const auto& s : _scenes)
        if (s->Name() == name)
            return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const
{
    std::vector<Scene*> out;
    for (const auto& s : _scenes)
        out.push_back(s.get());
    if (_kept)
        out.push_back(_kept.get());
    return out;
}

// Created on first use with handle -1 and left out of _scenes, so lookups by index or name do not
// find it; AllScenes adds it last.
Scene* SceneManager::KeptScene()
{
    if (!_kept)
    {
        _kept = std::make_unique<Scene>(kKeptSceneName, "", -1);
        _kept->SetLoaded(true);
    }
    return _kept.get();
}

Scene* SceneManager::CreateScene(std::string name)
{
    _scenes.push_back(std::make_unique<Scene>(std::move(name), "", _nextHandle++));
    Scene* s = _scenes.back().get();
    s->SetLoaded(true);
    // Set directly, so a first scene made this way becomes active without activeSceneChanged.
    if (!_active)
        _active = s;
    return s;
}

bool SceneManager::SceneFileExists(std::string_view name) const
{
    std::error_code ec;
    // The error_code overload does not throw on file system errors; they simply give false.
    return std::filesystem::is_regular_file(_engine.ContentPath(Str("scenes/", name, ".json")), ec);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    auto op = std::make_shared<AsyncOperation>();
    _queue.push_back({std::string(name), mode, op, false});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    auto op = std::make_shared<AsyncOperation>();
    _queue.push_back({std::string(name), mode, op, true});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene)
{
    auto op = std::make_shared<AsyncOperation>();
    // The name is copied into the request because the scene may be gone when the request is
    // handled and the log line still needs it.
    Request r{scene ? scene->Name() : std::string(), LoadSceneMode::Additive, op, true};
    r.unload = scene;
    _queue.push_back(r);
    return op;
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode)
{
    Request r{std::string(name), mode, std::make_shared<AsyncOperation>(), false};
    if (!Activate(r))
        return nullptr;
    return _scenes.empty() ? nullptr : _scenes.back().get();
}

void SceneManager::ProcessLoads()
{
    // Requests made while these run wait for the next frame.
    size_t count = _queue.size();
    // The queue is tested again each time round because code run by a request may empty it through
    // CloseAll.
    for (size_t i = 0; i < count && !_queue.empty(); ++i)
    {
        Request& r = _queue.front();
        if (r.async && !r.unload)
        {
            // Loading takes a few frames; progress stops at 0.9 until activation is allowed.
            if (r.framesLoading < _loadFrames)
            {
                ++r.framesLoading;
                r.op->SetProgress(0.9f * static_cast<float>(r.framesLoading) / static_cast<float>(_loadFrames));
                break;
            }
            if (!r.op->allowSceneActivation)
                break;
        }
        // Moved out before it runs, since scene code and event handlers may change the queue and a
        // reference into it could dangle.
        Request taken = std::move(r);
        _queue.pop_front();
        if (taken.unload)
        {
            // The pointer is only compared with the open scenes, not followed, so a scene closed
            // since the request was made does no harm here.
            auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == taken.unload; });
            if (it == _scenes.end())
            {
                Log::Error(Str("cannot unload scene '", taken.name, "': it is not open"));
                taken.op->Complete(true);
                continue;
            }
            Close(taken.unload);
            taken.op->Complete(false);
            continue;
        }
        Activate(taken);
    }
}

// File and parse are checked before anything is closed, so a failed Single load leaves the open
// scenes as they were. Complete gets true on the failing paths and false on success.
bool SceneManager::Activate(Request& r)
{
    std::string path = _engine.ContentPath(Str("scenes/", r.name, ".json"));
    if (!SceneFileExists(r.name))
    {
        Log::Error(Str("Scene '", r.name, "' couldn't be loaded: no file '", path, "'"));
        r.op->Complete(true);
        return false;
    }
    std::shared_ptr<const nlohmann::json> doc = SceneLoader::ReadShared(path);
    if (!doc)
    {
        r.op->Complete(true);
        return false;
    }
    if (r.mode == LoadSceneMode::Single)
    {
        // Close erases from _scenes, so the loop runs over a copy of the pointers.
        std::vector<Scene*> open;
        for (auto& s : _scenes)
            open.push_back(s.get());
        for (Scene* s : open)
            Close(s);
    }
    _scenes.push_back(std::make_unique<Scene>(r.name, path, _nextHandle++));
    Scene* scene = _scenes.back().get();
    std::vector<GameObject*> roots = SceneLoader::Build(*doc, Str("scenes/", r.name, ".json"), *scene);
    // Must come before SetActiveScene, which refuses a scene that is not loaded. The scene is made
    // active before the release below, so Awake and OnEnable already see it as the active one.
    scene->SetLoaded(true);
    if (r.mode == LoadSceneMode::Single || !_active)
        SetActiveScene(scene);
    SceneLoader::ReleaseAndActivate(roots);
    // Completion comes after Awake/OnEnable and before Start: a restore may write fields here.
    sceneLoaded.Invoke(*scene, r.mode);
    r.op->Complete(false);
    return true;
}

void SceneManager::Close(Scene* scene)
{
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == _scenes.end())
        return;
    scene->DestroyAll();
    scene->SetLoaded(false);
    // Taken out of the list but kept alive to the end of the function, so that sceneUnloaded
    // handlers can still read the scene while lookups no longer find it.
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    if (_active == scene)
    {
        // Cleared first, so activeSceneChanged reports null as the previous scene and not the one
        // being closed. The oldest scene still open takes over.
        _active = nullptr;
        if (!_scenes.empty())
            SetActiveScene(_scenes.front().get());
    }
    sceneUnloaded.Invoke(*owned);
}

void SceneManager::CloseAll()
{
    // Closing from the back means that no new active scene has to be picked while the active one
    // is at the front.
    while (!_scenes.empty())
        Close(_scenes.back().get());
    if (_kept)
    {
        _kept->DestroyAll();
        _kept.reset();
    }
    _queue.clear();
}

// Unlike the loader's own template step, this also runs the held Awake and OnEnable before it
// returns. The instance goes into the parent's scene, else the active one, else a new scene.
GameObject* SceneManager::Instantiate(std::string_view templatePath, Transform* parent)
{
    std::string path = _engine.ContentPath(Str("templates/", templatePath, ".json"));
    std::shared_ptr<const nlohmann::json> file = SceneLoader::ReadShared(path);
    if (!file)
    {
        Log::Error(Str("template '", templatePath, "' could not be instantiated"));
        return nullptr;
    }
    const nlohmann::json& doc = *file;
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : _active;
    if (!scene)
        scene = CreateScene("Untitled");
    const nlohmann::json& rootData =
        doc.contains("objects") && doc["objects"].is_array() && !doc["objects"].empty() ? doc["objects"][0] : doc;
    std::vector<GameObject*> roots = SceneLoader::Build(rootData, Str("templates/", templatePath, ".json"), *scene, parent);
    SceneLoader::ReleaseAndActivate(roots);
    // Empty when the template's root entry was not an object or its "objects" list had no entries.
    return roots.empty() ? nullptr : roots.front();
}

} // namespace engine
