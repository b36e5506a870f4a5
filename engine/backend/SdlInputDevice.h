#pragma once
// The real pointer, touch screen and keyboard as an engine input device. The window's event pump
// hands it every SDL event; the input system samples it once per frame. Positions become engine
// screen pixels (origin bottom-left) of the renderer's output, so HiDPI windows map correctly.
//
// A button, finger or key that goes down and up between two samples still shows as held for one
// frame, so a quick click is never lost. Mouse events that SDL makes up from touches are ignored:
// the input system turns touches into the primary pointer itself. Losing the window's focus lets go
// of everything, so no key stays stuck down. The levels are kept by a ScriptedInput, which already
// holds presses that end before a sample for one frame.

#include <cstdint>
#include <map>

#include "engine/input/InputDevice.h"
#include "engine/input/ScriptedInput.h"

union SDL_Event;

namespace engine
{

class SdlInputDevice final : public InputDevice
{
public:
    // The window's size in SDL's window coordinates and the renderer's output in pixels.
    void SetViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Returns true when the event concerned this device.
    bool HandleEvent(const SDL_Event& event);
    InputSample Sample() override;

    // The engine key for an SDL scancode; KeyCode::None for keys the game does not read.
    static KeyCode KeyFromScancode(int scancode);

    // Puts a mouse event into SDL's event queue as the mouse would: a motion (SDL_MOUSEMOTION) or
    // a left-button press or release at window point (x, y), rows from the top. For tests and
    // scripted demonstrations; false when the queue refused it.
    static bool PushMouse(uint32_t sdlEventType, int x, int y);

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    bool HandleFinger(const SDL_Event& event);
    int FreeFingerId() const;

    ScriptedInput _levels;
    std::map<int64_t, int> _fingerIds; // SDL finger -> engine finger id (the lowest free one)
    int _windowWidth = 1, _windowHeight = 1;
    int _pixelWidth = 1, _pixelHeight = 1;
};

} // namespace engine
