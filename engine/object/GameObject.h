#pragma once
// A scene object: name, tag, layer, active flag, a transform (always its first component) and its
// other components in order. Its scene owns it; everything else refers to it by Handle.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/reflect/Value.h"

namespace engine
{

class ClassInfo;
class Component;
class Scene;
class Transform;

class GameObject : public Object
{
public:
    ~GameObject() override;

    // A new, active object at the root of `scene` (the active scene when null).
    static GameObject* Create(std::string name, Scene* scene = nullptr);
    // The first active object with that name in the open scenes; "a/b/c" walks down from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Activation runs Awake and OnEnable of the objects that become active at once; deactivation
    // runs OnDisable and stops their routines.
    void SetActive(bool active);

    Transform* GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }
    // Creation order across the run; scene files create depth first in file order.
    uint64_t Serial() const { return _serial; }
    // "Root/Child/Leaf".
    std::string Path() const;

    // ---- components ----
    template <class T>
    T* AddComponent()
    {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    Component* AddComponent(const ClassInfo& cls);
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : _components)
            if (T* t = As<T>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (T* t = As<T>(c.get()))
                out.push_back(t);
        return out;
    }
    Component* GetComponent(const ClassInfo& cls) const;
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its parents upwards.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* o = this; o; o = o->ParentObject())
            if (includeInactive || o->ActiveInHierarchy())
                if (T* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }
    size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(size_t i) const { return i < _components.size() ? _components[i].get() : nullptr; }

    // Calls the operation of that name on every component that declares it (disabled ones too), on an
    // active object. No receiver is fine.
    void SendMessage(std::string_view method, const Value& argument = {});

    // Moves this root object to the scene that survives scene loads.
    void DontDestroyOnLoad();

    // ---- engine use ----
    GameObject* ParentObject() const;
    // Holds Awake/OnEnable back while a scene file sets fields; ReleaseLifecycle runs them.
    void HoldLifecycle(bool held) { _held = held; }
    void ActivateTree();
    void DeactivateTree();
    void MarkDestroyPending();
    void RemoveComponentNow(Component* c);
    void SetSceneRecursive(Scene* scene);

private:
    friend class Scene;
    explicit GameObject(std::string name);
    // `c` as a T, or null. A class that declares itself to the registry is matched by its class
    // record, which mirrors the C++ bases; any other type (interfaces, classes without a record of
    // their own) by dynamic_cast.
    template <class T, class C>
    static T* As(C* c);
    template <class F>
    void VisitTree(bool includeInactive, F&& f) const;
    bool VisitTreeImpl(bool includeInactive, const std::function<bool(const GameObject&)>& f) const;
    void ActivateComponent(Component* c);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _held = false;
    uint64_t _serial = 0;
    size_t _sceneIndex = 0;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T, class C>
T* GameObject::As(C* c)
{
    if constexpr (requires { typename T::SelfClass; })
        if constexpr (std::is_same_v<typename T::SelfClass, std::remove_cv_t<T>> && std::is_base_of_v<Component, T>)
            return c->GetClass().IsSubclassOf(T::StaticClass()) ? static_cast<T*>(c) : nullptr;
    return dynamic_cast<T*>(c);
}

template <class F>
void GameObject::VisitTree(bool includeInactive, F&& f) const
{
    VisitTreeImpl(includeInactive, std::function<bool(const GameObject&)>(std::forward<F>(f)));
}

} // namespace engine
