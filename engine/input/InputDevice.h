#pragma once
// Where pointer, touch and key state comes from. The input system samples the device once at the
// start of every frame and derives "went down / went up this frame" by comparing with the frame
// before, so a device only reports levels (what is held now). Headless runs and tests use
// ScriptedInput; the display backend supplies a device that reads the real mouse and keyboard.

#include <array>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine
{

// One finger on the screen, in pixels from the bottom-left corner.
struct TouchPoint
{
    int fingerId = 0;
    Vector2 position;
};

struct InputSample
{
    Vector2 pointerPosition;          // pixels, origin bottom-left
    std::array<bool, 3> buttons{};    // 0 primary, 1 secondary, 2 middle: held now
    std::vector<TouchPoint> touches;  // fingers down now, in the order they came down
    Vector2 scrollDelta;              // wheel movement during this frame (axis units)
    std::vector<KeyCode> keysHeld;    // keys held now
    bool pointerPresent = true;       // a mouse exists (false on touch-only devices)
};

class InputDevice
{
public:
    virtual ~InputDevice() = default;
    // The state for the frame that is starting. Called exactly once per frame.
    virtual InputSample Sample() = 0;
};

} // namespace engine
