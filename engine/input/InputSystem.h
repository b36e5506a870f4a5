#pragma once
// The engine's input service. At the start of every frame (OnFrameBegin, before scene loads, Start,
// fixed steps and Update) it samples its device once and keeps that state for the whole frame, so
// "went down this frame" is true on exactly one frame and every component of a frame sees the same
// pointer. Game code reads it through the static Input facade (Input.h).
//
// Touches count as the primary pointer (simulateMouseWithTouches, on by default, as on phones): the
// first finger moves the pointer and holds button 0 while any finger is down.
//
// The device is injectable: ScriptedInput by default (headless), or any InputDevice through SetDevice.

#include <array>
#include <bitset>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputDevice.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine
{

class InputSystem final : public EngineSystem
{
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    // The running engine's input system.
    static InputSystem& Get();

    void OnFrameBegin() override;

    // ---- device ----
    // Takes over a device; null restores a fresh ScriptedInput.
    void SetDevice(std::unique_ptr<InputDevice> device);
    InputDevice& Device() { return *_device; }
    // The scripted device; when another device is installed, this replaces it with a fresh
    // ScriptedInput (one warning line) so scripts always have one to drive.
    ScriptedInput& Scripted();

    // ---- the latched frame ----
    Vector3 mousePosition() const { return {_pointer.x, _pointer.y, 0.0f}; }
    Vector2 mousePositionDelta() const { return _pointer - _previousPointer; }
    bool mousePresent() const { return _current.pointerPresent; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mouseScrollDelta() const { return _current.scrollDelta; }

    int touchCount() const { return static_cast<int>(_touches.size()); }
    // Out of range: one error line and a default touch.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return _touches; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    // "Mouse ScrollWheel" (vertical wheel), "Mouse X", "Mouse Y" (pointer movement in pixels × 0.1);
    // other names give 0 and one warning line per name.
    float GetAxis(const std::string& name);

    bool simulateMouseWithTouches = true;

    // ---- cursor ----
    bool CursorVisible() const { return _cursorVisible; }
    void SetCursorVisible(bool visible) { _cursorVisible = visible; }

    // Frames sampled so far (for tests).
    uint64_t SampledFrames() const { return _frames; }

private:
    std::unique_ptr<InputDevice> _device;
    InputSample _current, _previous;
    std::array<bool, 3> _buttons{}, _previousButtons{};
    Vector2 _pointer, _previousPointer;
    std::vector<Touch> _touches;
    std::bitset<static_cast<size_t>(KeyCode::Count)> _keys, _previousKeys;
    std::set<std::string> _unknownAxes;
    bool _cursorVisible = true;
    uint64_t _frames = 0;
};

} // namespace engine
