#pragma once
// What lies under the pointer: the game's view of the engine's point queries and interface hits.

#include <string_view>

#include "engine/math/Vector2.h"

namespace engine
{
class GameObject;
}

class PointerHits
{
public:
    // The mask of a named layer; 0 when the layer is unknown.
    static int LayerMask(std::string_view layer);
    // The object whose collider on `mask` the world point hits (the engine's winner when several do).
    static engine::GameObject* HitAt(engine::Vector2 worldPoint, int mask);
    // An interface event system exists and reports the pointer over one of its elements.
    static bool PointerOverInterface();
    // Over the interface, and the event system's selected object exists and is not tagged
    // "IgnoreInput": the interface keeps the pointer from the world (inventory drags).
    static bool InterfaceHoldsPointer();
};
