#pragma once
// The three ways a manager finds its single instance, as one helper:
//
//   Instance<T>::Find()        the first T in the open scenes, cached; searched again once the
//                              cached one is destroyed. Null when there is none; a miss is not
//                              searched again until a component is added or an object moves.
//   Instance<T>::Register(t)   called from t's Awake/Start: the first registered instance wins, a
//                              later one destroys its own object and Register returns false.
//   Instance<T>::GetOrCreate() an own object "T" holding a new T, created on first use and kept
//                              across scene loads.
//
// The cache is a Handle, so it reads as empty after the instance (or the engine) is gone.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/ComponentCensus.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/HierarchyGeneration.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine
{

// False when no component of T's class is on any object: a class the class records know is
// counted, so a search for one that is absent walks nothing. Other types may always exist.
template <class T>
bool MayExist()
{
    if constexpr (requires { typename T::SelfClass; })
        if constexpr (std::is_same_v<typename T::SelfClass, std::remove_cv_t<T>> && std::is_base_of_v<Component, T>)
            return ComponentsOfClass(T::StaticClass()) > 0;
    return true;
}

// The first component of type T on an object of the open scenes, depth first in scene order.
template <class T>
T* FindObjectOfType(bool includeInactive = false)
{
    if (!MayExist<T>())
        return nullptr;
    for (Scene* scene : SceneManager::Get().AllScenes())
        for (GameObject* root : scene->RootObjects())
        {
            if (root->IsDestroyPending())
                continue;
            // The walk stops at the first one; only a first one that is going has the rest collected.
            T* first = root->GetComponentInChildren<T>(includeInactive);
            if (!first)
                continue;
            if (!first->IsDestroyPending())
                return first;
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                if (!t->IsDestroyPending())
                    return t;
        }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<T*> out;
    if (!MayExist<T>())
        return out;
    for (Scene* scene : SceneManager::Get().AllScenes())
        for (GameObject* root : scene->RootObjects())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                if (!t->IsDestroyPending())
                    out.push_back(t);
    return out;
}

template <class T>
class Instance
{
public:
    static T* Find()
    {
        if (T* t = Cache().Get(); t && !t->IsDestroyPending())
            return t;
        // Nothing was found last time and nothing was added or moved since.
        uint64_t now = HierarchyGeneration();
        if (MissedAt() == now)
            return nullptr;
        Cache() = FindObjectOfType<T>(true);
        T* found = Cache().Get();
        MissedAt() = found ? kNoMiss : now;
        return found;
    }

    static bool Register(T* self)
    {
        T* current = Cache().Get();
        if (current && current != self && !current->IsDestroyPending())
        {
            Engine::Destroy(self->GetGameObject());
            return false;
        }
        Cache() = self;
        return true;
    }

    static T* GetOrCreate(const std::string& objectName = {})
    {
        if (T* t = Cache().Get(); t && !t->IsDestroyPending())
            return t;
        GameObject* o = GameObject::Create(objectName.empty() ? DefaultName() : objectName,
                                           SceneManager::Get().KeptScene());
        T* t = o->AddComponent<T>();
        Cache() = t;
        return t;
    }

    // The cached instance, without searching.
    static T* Peek() { return Cache().Get(); }
    static void Forget(const T* self)
    {
        if (Cache().Get() == self)
            Cache().Reset();
    }

private:
    static Handle<T>& Cache()
    {
        static Handle<T> cache;
        return cache;
    }
    static constexpr uint64_t kNoMiss = UINT64_MAX;
    // The hierarchy generation of the last search that found nothing.
    static uint64_t& MissedAt()
    {
        static uint64_t missedAt = kNoMiss;
        return missedAt;
    }
    static std::string DefaultName()
    {
        if constexpr (requires { T::StaticClass(); })
            return std::string(T::StaticClass().Name());
        else
            return "Instance";
    }
};

} // namespace engine
