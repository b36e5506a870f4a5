#pragma once
// Registration lists of the engine's services: handles to the components that take part, each
// once, with entries whose target is gone dropped on the way.

#include <algorithm>
#include <vector>

#include "engine/object/Handle.h"

namespace engine
{

template <class T>
void AddUnique(std::vector<Handle<T>>& list, T* item)
{
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
    if (std::none_of(list.begin(), list.end(), [&](const Handle<T>& h) { return h.Get() == item; }))
        list.emplace_back(item);
}

template <class T>
void RemoveItem(std::vector<Handle<T>>& list, T* item)
{
    std::erase_if(list, [&](const Handle<T>& h) { return !h || h.Get() == item; });
}

} // namespace engine
