#pragma once
// What the debug overlay adds over the picture: every collider's shape (triggers in another
// colour), a cross and the name at every active object's pivot, and status lines at the
// bottom-left (the window's frame rate and costs, the open scenes, the camera). Layers above add their own
// parts as Debug painters (FramePainters.h).

#include <string>
#include <vector>

#include "engine/backend/FramePainters.h"

namespace engine
{

class GameObject;

class DebugOverlay
{
public:
    // `objects`: the active objects of the world, as the frame found them.
    static void Draw(PaintContext& ctx, const std::vector<GameObject*>& objects, const std::vector<std::string>& status);

    static constexpr Color kColliderColor{0.3f, 1.0f, 0.3f, 1.0f};
    static constexpr Color kTriggerColor{0.3f, 0.8f, 1.0f, 1.0f};
    static constexpr Color kTextColor{1.0f, 0.85f, 0.2f, 1.0f};
};

} // namespace engine
