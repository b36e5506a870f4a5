#pragma once
// A component: a piece of behaviour or engine state attached to a GameObject.
//
// Lifecycle (all hooks are called by the engine, never by game code):
//   Awake      once, when the component first exists on an object that is active in the hierarchy
//              (at once inside AddComponent or SetActive(true), or while a scene file is created);
//   OnEnable   each time it becomes enabled on an active object (right after Awake the first time);
//   Start      once, at the start of the first frame after it was first enabled, before any Update;
//   FixedUpdate, Update, LateUpdate  every frame while enabled on an active object (see Engine.h);
//   OnDisable  when it is disabled, its object is deactivated, or before it is destroyed;
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed, if it had awoken.
//
// Routines belong to a component: they stop when its object is deactivated or destroyed (disabling
// only the component does not stop them).

#include <string>
#include <string_view>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/reflect/ClassRegistry.h"
#include "engine/routine/Routine.h"

namespace engine
{

class GameObject;
class Transform;

class Component : public Object
{
    ENGINE_ROOT_CLASS(Component)

public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const { return _transform; }
    // The object's name (components share their object's name).
    const std::string& Name() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy (and not being destroyed).
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }
    // True for behaviour components (the game's classes); false for the engine's built-in ones.
    virtual bool IsBehaviour() const { return false; }

    // Components on the same object and around it (see GameObject for the search order).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine's first step at once; returns a handle other routines can wait for.
    // On an object that is not active in the hierarchy the routine does not start (one warning line).
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    // Stops every running routine of that name on this component.
    void StopRoutine(std::string_view name);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Index among its object's components (the transform is 0).
    size_t ComponentIndex() const { return _index; }
    // Creation order across the run (scene files: depth first, in list order).
    uint64_t Serial() const { return _serial; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class ComponentLists;

    GameObject* _gameObject = nullptr;
    // Its object's transform, kept beside the object so a behaviour's every-frame moves reach it
    // without a visit to the object.
    Transform* _transform = nullptr;
    size_t _index = 0;
    uint64_t _serial = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false; // OnDestroy ran
};

} // namespace engine

#include "engine/object/GameObject.h"

namespace engine
{
template <class T>
T* Component::GetComponent() const
{
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const
{
    return _gameObject ? _gameObject->GetComponentInParent<T>() : nullptr;
}
} // namespace engine
