#pragma once
// Opens and closes scenes. A scene named "X" is the file "scenes/X.json" under the content folder.
// Loads (sync and async) finish at the start of a frame (Engine.h, step 2). A single load closes
// every open scene except the one that holds objects kept across loads.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/AsyncOperation.h"

namespace engine
{

class Engine;
class GameObject;
class Scene;
class Transform;

enum class LoadSceneMode
{
    Single,
    Additive,
};

class SceneManager
{
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    static SceneManager& Get();

    Scene* GetActiveScene() const { return _active; }
    bool SetActiveScene(Scene* scene);
    size_t SceneCount() const { return _scenes.size(); }
    Scene* GetSceneAt(size_t index) const;
    Scene* GetSceneByName(std::string_view name) const;
    // The open scenes, then the scene of objects kept across loads.
    std::vector<Scene*> AllScenes() const;
    Scene* KeptScene();
    // A new empty scene (tests and tools); it becomes active when none is.
    Scene* CreateScene(std::string name);
    bool SceneFileExists(std::string_view name) const;

    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    // Loads a scene file into a new open scene at once (tools, tests; not from inside a frame).
    Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);

    // An object template ("templates/<path>.json") created anew; null with a log line when missing.
    GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // ---- engine use ----
    void ProcessLoads();
    void CloseAll();
    int LoadFrames() const { return _loadFrames; }
    void SetLoadFrames(int frames) { _loadFrames = frames < 1 ? 1 : frames; }

private:
    struct Request
    {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool async;
        Scene* unload = nullptr;
        int framesLoading = 0;
    };
    bool Activate(Request& r);
    void Close(Scene* scene);

    Engine& _engine;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _kept;
    Scene* _active = nullptr;
    std::deque<Request> _queue;
    int _nextHandle = 1;
    int _loadFrames = 2;
};

} // namespace engine
