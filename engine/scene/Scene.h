#pragma once
// An open scene: it owns its objects; roots are kept in order.

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class GameObject;

class Scene
{
public:
    Scene(std::string name, std::string path, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    void SetLoaded(bool loaded) { _loaded = loaded; }

    const std::vector<GameObject*>& RootObjects() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }

    // ---- engine use ----
    GameObject* NewObject(std::string name);
    void AddRoot(GameObject* o, size_t index = SIZE_MAX);
    void RemoveRoot(GameObject* o);
    std::vector<GameObject*>& Roots() { return _roots; }
    // Takes over an object (with its subtree) from another scene.
    void Adopt(GameObject* root);
    std::unique_ptr<GameObject> Release(GameObject* o);
    // Runs OnDisable/OnDestroy for every object and deletes them all.
    void DestroyAll();

private:
    std::string _name;
    std::string _path;
    int _handle;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
};

} // namespace engine
