#pragma once

#include "engine/math/Vector2.h"

namespace engine
{

enum class TouchPhase
{
    Began,      // the finger came down this frame
    Moved,      // it moved since the last frame
    Stationary, // it stayed where it was
    Ended,      // it was lifted this frame (still reported for that one frame)
    Canceled,
};

struct Touch
{
    int fingerId = 0;
    Vector2 position;      // pixels, origin bottom-left
    Vector2 deltaPosition; // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

} // namespace engine
