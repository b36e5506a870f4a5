/*
 * Builds objects around their transform, finds them by walking the scenes' trees, and runs the
 * lifecycle of their components. Activation and deactivation both handle an object's own
 * components first and then its children. Hooks may add, disable or destroy things while a walk is
 * under way, so the state flags are set before each hook is called, and lists and handles are
 * checked again afterwards. Joining and leaving components are also reported to the census.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/ComponentCensus.h"
#include "engine/object/HierarchyGeneration.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine
{
namespace
{
// Both counters start at 1, so the 0 a serial field begins with is never handed out.
uint64_t s_nextSerial = 1;
uint64_t s_nextComponentSerial = 1;

GameObject* FindBelow(Transform* t, std::string_view path)
{
    return t ? (t = t->Find(path), t ? t->GetGameObject() : nullptr) : nullptr;
}
} // namespace

uint64_t NextComponentSerial() { return s_nextComponentSerial++; }

GameObject::GameObject(std::string name) : _name(std::move(name)), _serial(s_nextSerial++)
{
    // The transform is wired up by hand instead of through AddComponent, so no hook runs inside
    // the constructor; its Awake waits for a later activation.
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    t->_transform = _transform;
    t->_index = 0;
    t->_serial = NextComponentSerial();
    CountComponentIn(*t);
    _components.push_back(std::move(t));
    AdvanceHierarchyGeneration();
}

GameObject::~GameObject()
{
    // Done in the destructor body, while the components still exist and can name their class.
    // Those removed earlier were counted out by RemoveComponentNow and are no longer in the list.
    for (const auto& c : _components)
        CountComponentOut(*c);
}

GameObject* GameObject::Create(std::string name, Scene* scene)
{
    if (!scene)
        scene = SceneManager::Get().GetActiveScene();
    if (!scene)
        scene = SceneManager::Get().CreateScene("Untitled");
    GameObject* o = scene->NewObject(std::move(name));
    return o;
}

GameObject* GameObject::Find(std::string_view nameOrPath)
{
    std::string_view first = nameOrPath;
    std::string_view rest;
    bool isPath = false;
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos)
    {
        isPath = true;
        std::string_view p = nameOrPath;
        if (!p.empty() && p.front() == '/')
            p.remove_prefix(1);
        // "/A/B/C" and "A/B/C" both give first "A" and rest "B/C". "/A" leaves rest empty, so only
        // a root called A matches, whereas plain "A" is looked for at every depth.
        slash = p.find('/');
        first = p.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    }
    for (Scene* scene : SceneManager::Get().AllScenes())
    {
        if (isPath)
        {
            for (GameObject* root : scene->RootObjects())
            {
                if (root->IsDestroyPending() || root->Name() != first)
                    continue;
                GameObject* o = rest.empty() ? root : FindBelow(root->GetTransform(), rest);
                // Several roots may share the name, so a root whose path leads nowhere or to an
                // inactive object doesn't end the search.
                if (o && o->ActiveInHierarchy() && !o->IsDestroyPending())
                    return o;
            }
            continue;
        }
        GameObject* found = nullptr;
        for (GameObject* root : scene->RootObjects())
        {
            root->VisitTree(false, [&](const GameObject& o) {
                if (!o.IsDestroyPending() && o.Name() == nameOrPath)
                    found = const_cast<GameObject*>(&o);
                // Returning false ends the walk at the first match, which keeps a later object of
                // the same name from replacing it.
                return found == nullptr;
            });
            if (found)
                return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag)
{
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> out;
    for (Scene* scene : SceneManager::Get().AllScenes())
        for (GameObject* root : scene->RootObjects())
            root->VisitTree(false, [&](const GameObject& o) {
                if (!o.IsDestroyPending() && o.CompareTag(tag))
                    out.push_back(const_cast<GameObject*>(&o));
                return true;
            });
    return out;
}

bool GameObject::ActiveInHierarchy() const
{
    // Nothing is cached: each call climbs to the root, and one inactive ancestor is enough to
    // answer false.
    for (const GameObject* o = this; o; o = o->ParentObject())
        if (!o->_activeSelf)
            return false;
    return true;
}

GameObject* GameObject::ParentObject() const
{
    Transform* p = _transform ? _transform->parent() : nullptr;
    return p ? p->GetGameObject() : nullptr;
}

std::string GameObject::Path() const
{
    std::string path = _name;
    for (const GameObject* o = ParentObject(); o; o = o->ParentObject())
        path = o->_name + "/" + path;
    return path;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    bool now = ActiveInHierarchy();
    // Activating a child under an inactive parent gives false before and after, so only its flag
    // changes. Its hooks run later, when the parent's ActivateTree finds that flag set.
    if (was == now)
        return;
    if (now)
        ActivateTree();
    else
        DeactivateTree();
}

void GameObject::ActivateComponent(Component* c)
{
    if (_held || c->_destroyed || c->IsDestroyPending() || !ActiveInHierarchy())
        return;
    if (!c->_awoken)
    {
        // Set before the call, so that if Awake leads back here, for example by toggling its own
        // object, it isn't run twice.
        c->_awoken = true;
        c->Awake();
    }
    // Awake may have disabled the component, deactivated the object or marked it for destruction,
    // so everything is tested again. A disabled component stops here with Awake done and OnEnable
    // still to come.
    if (c->_enabled && !c->_enabledCalled && ActiveInHierarchy() && !c->IsDestroyPending())
    {
        c->_enabledCalled = true;
        Engine::Current().ComponentEnabled(c);
        c->OnEnable();
        if (!c->_started)
            Engine::Current().QueueStart(c);
    }
}

void GameObject::ActivateTree()
{
    if (_held || !ActiveInHierarchy())
        return;
    // Hooks may add components or children; walk by index over what exists now.
    Handle<GameObject> self(this);
    // The size is read again on each pass, and an index survives the vector growing where an
    // iterator would not. Components added by a hook were activated by AddComponent already, and
    // their flags make the second visit harmless.
    for (size_t i = 0; i < _components.size() && self; ++i)
        ActivateComponent(_components[i].get());
    if (!self)
        return;
    // Children are copied as handles because hooks may reparent or destroy them during the loop; a
    // destroyed one then reads as null.
    std::vector<Handle<GameObject>> children;
    for (Transform* child : _transform->Children())
        children.emplace_back(child->GetGameObject());
    // The hierarchy is asked again for each child, since a hook of an earlier sibling may have
    // deactivated this object.
    for (auto& child : children)
        if (GameObject* o = child.Get(); o && o->_activeSelf && o->ActiveInHierarchy())
            o->ActivateTree();
}

void GameObject::DeactivateTree()
{
    Handle<GameObject> self(this);
    for (size_t i = 0; i < _components.size() && self; ++i)
    {
        Component* c = _components[i].get();
        if (c->_enabledCalled)
        {
            c->_enabledCalled = false;
            Engine::Current().ComponentDisabled(c);
            c->OnDisable();
        }
    }
    if (!self)
        return;
    // Covers disabled components too, because disabling a component leaves its routines running.
    for (auto& c : _components)
        Engine::Current().Routines().StopAll(c.get());
    std::vector<Handle<GameObject>> children;
    for (Transform* child : _transform->Children())
        children.emplace_back(child->GetGameObject());
    // A child that is itself inactive is skipped with its whole subtree, as nothing below it
    // counted as active.
    for (auto& child : children)
        if (GameObject* o = child.Get(); o && o->_activeSelf)
            o->DeactivateTree();
}

Component* GameObject::AddComponent(const ClassInfo& cls)
{
    std::unique_ptr<Component> c = cls.CreateComponent();
    if (!c)
    {
        Log::Error(Str("cannot add component ", cls.FullName(), " to '", Path(), "': the class is abstract"));
        return nullptr;
    }
    return AddComponent(std::move(c));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component)
{
    if (!component)
        return nullptr;
    Component* c = component.get();
    // The links, index and serial must be in place before ActivateComponent, which may run Awake
    // and OnEnable before this method returns. The first component added after the transform gets
    // index 1.
    c->_gameObject = this;
    c->_transform = _transform;
    c->_index = _components.size();
    c->_serial = NextComponentSerial();
    CountComponentIn(*c);
    _components.push_back(std::move(component));
    AdvanceHierarchyGeneration();
    ActivateComponent(c);
    return c;
}

Component* GameObject::GetComponent(const ClassInfo& cls) const
{
    for (const auto& c : _components)
        if (c->GetClass().IsSubclassOf(cls))
            return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view method, const Value& argument)
{
    if (!ActiveInHierarchy())
        return;
    // The receivers are fixed before the first call, so an operation may add or remove components:
    // new ones don't get this message, and destroyed ones read as null and are passed over.
    std::vector<Handle<Component>> targets;
    for (const auto& c : _components)
        targets.emplace_back(c.get());
    for (auto& h : targets)
    {
        Component* c = h.Get();
        if (!c)
            continue;
        const MethodInfo* m = c->GetClass().FindMethod(method);
        if (m)
            m->invoke(c, argument);
    }
}

void GameObject::DontDestroyOnLoad()
{
    if (ParentObject())
    {
        Log::Warning(Str("DontDestroyOnLoad only works for root objects: '", Path(), "'"));
        return;
    }
    Scene* kept = SceneManager::Get().KeptScene();
    if (_scene == kept)
        return;
    kept->Adopt(this);
}

bool GameObject::VisitTreeImpl(bool includeInactive, const std::function<bool(const GameObject&)>& f) const
{
    // True here means "skip this branch and carry on"; only a false from f stops the walk, and it
    // is passed up through every level.
    if (!includeInactive && !ActiveInHierarchy())
        return true;
    if (!f(*this))
        return false;
    for (Transform* child : _transform->Children())
    {
        GameObject* o = child->GetGameObject();
        if (!includeInactive && !o->_activeSelf)
            continue;
        if (!o->VisitTreeImpl(includeInactive, f))
            return false;
    }
    return true;
}

void GameObject::MarkDestroyPending()
{
    // The flag is copied to components and descendants, active or not, so each can answer
    // IsDestroyPending without climbing the tree.
    _destroyPending = true;
    for (auto& c : _components)
        c->_destroyPending = true;
    for (Transform* child : _transform->Children())
        child->GetGameObject()->MarkDestroyPending();
}

void GameObject::RemoveComponentNow(Component* c)
{
    auto it = std::find_if(_components.begin(), _components.end(), [&](const auto& p) { return p.get() == c; });
    // The transform can't be removed on its own, since the rest of the class uses _transform
    // without a null test.
    if (it == _components.end() || c == _transform)
        return;
    if (c->_enabledCalled)
    {
        c->_enabledCalled = false;
        Engine::Current().ComponentDisabled(c);
        c->OnDisable();
    }
    Engine::Current().Routines().StopAll(c);
    // A component that never awoke gets no OnDestroy, and the flag keeps it from running twice.
    if (c->_awoken && !c->_destroyed)
    {
        c->_destroyed = true;
        c->OnDestroy();
    }
    // The hooks above may have added or removed components, which makes the earlier iterator
    // invalid, so the component is looked up again.
    it = std::find_if(_components.begin(), _components.end(), [&](const auto& p) { return p.get() == c; });
    if (it == _components.end())
        return;
    // Ownership moves to a local, so the component is still alive for the census and is deleted
    // only on return, after the others have been renumbered. Removing index 1 of four turns 2 and
    // 3 into 1 and 2.
    std::unique_ptr<Component> doomed = std::move(*it);
    _components.erase(it);
    CountComponentOut(*doomed);
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->_index = i;
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    _scene = scene;
    for (Transform* child : _transform->Children())
        child->GetGameObject()->SetSceneRecursive(scene);
}

} // namespace engine
