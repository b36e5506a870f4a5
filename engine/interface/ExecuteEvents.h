#pragma once
// Delivery of interface events to handler components (EventHandlers.h).
//
//   ExecuteEvents::Execute<PointerClickHandler>(target, data, &PointerClickHandler::OnPointerClick);
//
// Execute calls every active and enabled component of `target` that implements H, in component
// order; ExecuteHierarchy does the same on the first object from `target` upwards that has one and
// returns it; GetEventHandler only finds that object.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"

namespace engine
{

class ExecuteEvents
{
public:
    template <class H>
    static bool CanHandle(const GameObject* target)
    {
        if (!target || target->IsDestroyPending() || !target->ActiveInHierarchy())
            return false;
        for (size_t i = 0; i < target->ComponentCount(); ++i)
        {
            Component* c = target->ComponentAt(i);
            if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled())
                return true;
        }
        return false;
    }

    template <class H, class Data>
    static bool Execute(GameObject* target, Data& data, void (H::*fn)(Data&))
    {
        if (!CanHandle<H>(target))
            return false;
        std::vector<Handle<Component>> handlers;
        for (size_t i = 0; i < target->ComponentCount(); ++i)
        {
            Component* c = target->ComponentAt(i);
            if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled())
                handlers.emplace_back(c);
        }
        // A handler may disable or destroy the others; those are skipped.
        bool any = false;
        for (auto& h : handlers)
            if (Component* c = h.Get(); c && c->IsActiveAndEnabled())
            {
                (dynamic_cast<H*>(c)->*fn)(data);
                any = true;
            }
        return any;
    }

    template <class H>
    static GameObject* GetEventHandler(GameObject* target)
    {
        for (GameObject* o = target; o; o = o->ParentObject())
            if (CanHandle<H>(o))
                return o;
        return nullptr;
    }

    template <class H, class Data>
    static GameObject* ExecuteHierarchy(GameObject* target, Data& data, void (H::*fn)(Data&))
    {
        GameObject* handler = GetEventHandler<H>(target);
        if (handler)
            Execute<H>(handler, data, fn);
        return handler;
    }
};

} // namespace engine
