/*
 * Owns a scene's objects in an unordered array and keeps the parentless ones in a separate ordered
 * list. Each object stores its index in the array, which lets Release take it out by moving the
 * last object into its place. Adopt moves a subtree by releasing each object from its former
 * scene. DestroyAll, which the destructor also calls, runs the hooks before it deletes anything.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/HierarchyGeneration.h"
#include "engine/object/Transform.h"

namespace engine
{

Scene::Scene(std::string name, std::string path, int handle)
    : _name(std::move(name)), _path(std::move(path)), _handle(handle)
{
}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::NewObject(std::string name)
{
    std::unique_ptr<GameObject> o(new GameObject(std::move(name)));
    GameObject* raw = o.get();
    raw->_scene = this;
    raw->_sceneIndex = _objects.size();
    _objects.push_back(std::move(o));
    _roots.push_back(raw);
    return raw;
}

// The index counts positions without the object itself: with roots A, B, C, moving A to index 2
// gives B, C, A. Larger values, such as the default, append.
void Scene::AddRoot(GameObject* o, size_t index)
{
    AdvanceHierarchyGeneration();
    std::erase(_roots, o);
    index = std::min(index, _roots.size());
    _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(index), o);
}

void Scene::RemoveRoot(GameObject* o) { std::erase(_roots, o); }

std::unique_ptr<GameObject> Scene::Release(GameObject* o)
{
    if (o->_scene != this || o->_sceneIndex >= _objects.size() || _objects[o->_sceneIndex].get() != o)
        return nullptr;
    size_t i = o->_sceneIndex;
    std::unique_ptr<GameObject> out = std::move(_objects[i]);
    if (i + 1 != _objects.size())
    {
        _objects[i] = std::move(_objects.back());
        // The object moved into the gap must learn its new index, or its own Release would fail
        // the check above.
        _objects[i]->_sceneIndex = i;
    }
    _objects.pop_back();
    RemoveRoot(o);
    o->_scene = nullptr;
    return out;
}

void Scene::Adopt(GameObject* root)
{
    AdvanceHierarchyGeneration();
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty())
    {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* c : o->GetTransform()->Children())
            stack.push_back(c->GetGameObject());
    }
    for (GameObject* o : subtree)
    {
        Scene* from = o->_scene;
        // Objects that have no scene, or that their scene does not own, are skipped.
        std::unique_ptr<GameObject> owned = from ? from->Release(o) : nullptr;
        if (!owned)
            continue;
        o->_scene = this;
        // Read after Release, which shortens this same array when the object already belongs here.
        o->_sceneIndex = _objects.size();
        _objects.push_back(std::move(owned));
    }
    // Release took the object off its old root list, so a parentless one has to be listed again.
    if (!root->GetTransform()->parent())
        AddRoot(root);
}

void Scene::DestroyAll()
{
    if (_objects.empty())
        return;
    // Without an engine the hooks are skipped and the objects are simply deleted.
    bool engineAlive = Engine::Exists();
    // Hooks first, while every object still exists (roots in order, depth first).
    std::vector<GameObject*> roots = _roots;
    if (engineAlive)
    {
        for (GameObject* r : roots)
            r->MarkDestroyPending();
        for (GameObject* r : roots)
            if (r->ActiveInHierarchy())
                r->DeactivateTree();
        // The order is fixed before the first OnDestroy, so hooks that change the hierarchy do not
        // disturb the walk.
        std::vector<GameObject*> order;
        for (GameObject* r : roots)
        {
            std::vector<GameObject*> stack{r};
            while (!stack.empty())
            {
                GameObject* o = stack.back();
                stack.pop_back();
                order.push_back(o);
                auto& ch = o->GetTransform()->Children();
                // Pushed in reverse so that the first child is popped first.
                for (auto it = ch.rbegin(); it != ch.rend(); ++it)
                    stack.push_back((*it)->GetGameObject());
            }
        }
        for (GameObject* o : order)
            for (size_t i = 0; i < o->ComponentCount(); ++i)
            {
                Component* c = o->ComponentAt(i);
                Engine::Current().Routines().StopAll(c);
                if (c->_awoken && !c->_destroyed)
                {
                    // Set before the call, so that a nested pass does not run OnDestroy twice.
                    c->_destroyed = true;
                    c->OnDestroy();
                }
            }
    }
    _roots.clear();
    // Hooks above may have created objects in this scene; they go too, without hooks.
    std::vector<std::unique_ptr<GameObject>> doomed = std::move(_objects);
    _objects.clear();
    // Objects are deleted only once the scene's lists are empty, so a Release call from a
    // destructor finds nothing and returns null.
    doomed.clear();
}

} // namespace engine
