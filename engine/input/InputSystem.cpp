/*
 * Turns one device sample per frame into the levels, edges and touch phases that the query methods
 * answer from. OnFrameBegin first moves the last frame's state into the _previous fields, then
 * samples the device and rebuilds touches, buttons, pointer and keys. The queries read these two
 * sets, so their answers hold until the next OnFrameBegin. A file-level pointer to the latest
 * constructed system backs Get, and the static registration supplies the factory that constructs
 * it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine
{

namespace
{
InputSystem* s_instance = nullptr;

// Input comes first in every phase: the whole frame must see the state sampled for it.
const bool s_registered = EngineSystem::Register("Input", -1000, [](Engine& e) {
    return std::make_unique<InputSystem>(e);
});

// Gives the key's bit in the key sets. A value outside the enum, including a negative one that
// wraps to a huge size_t, shares index 0 with None, so the bitset access stays in range.
size_t KeyIndex(KeyCode key)
{
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(KeyCode::Count) ? i : 0;
}

bool ValidButton(int button) { return button >= 0 && button < 3; }
} // namespace

InputSystem::InputSystem(Engine&) : _device(std::make_unique<ScriptedInput>())
{
    (void)s_registered;
    s_instance = this;
}

InputSystem::~InputSystem()
{
    // A newer system may already have taken over the pointer; it must survive the older one's
    // destruction.
    if (s_instance == this)
        s_instance = nullptr;
}

InputSystem& InputSystem::Get()
{
    if (!s_instance)
        (void)Engine::Current();
    return *s_instance;
}

void InputSystem::SetDevice(std::unique_ptr<InputDevice> device)
{
    // The latched state is kept, so the next frame compares the new device with the old one's last
    // sample: a key held before but not reported by the new device reads as released on that
    // frame.
    _device = device ? std::move(device) : std::make_unique<ScriptedInput>();
}

ScriptedInput& InputSystem::Scripted()
{
    if (auto* s = dynamic_cast<ScriptedInput*>(_device.get()))
        return *s;
    Log::Warning("input: the installed device is not scripted; replacing it with a scripted one");
    _device = std::make_unique<ScriptedInput>();
    return static_cast<ScriptedInput&>(*_device);
}

void InputSystem::OnFrameBegin()
{
    // These saves must come before the sample and the rebuild below, which overwrite their
    // sources. Every down, up and delta is derived from them.
    _previous = std::move(_current);
    _previousButtons = _buttons;
    _previousPointer = _pointer;
    _previousKeys = _keys;
    _current = _device->Sample();
    ++_frames;

    // Touches: phases from the previous frame's fingers; lifted fingers show once as Ended.
    std::vector<Touch> touches;
    for (const TouchPoint& p : _current.touches)
    {
        Touch t;
        t.fingerId = p.fingerId;
        t.position = p.position;
        t.phase = TouchPhase::Began;
        // Finger 1 at (100, 100) last frame and (110, 100) now gets delta (10, 0) and Moved. The
        // same position gives Stationary, and an id without a match last frame keeps Began.
        for (const TouchPoint& old : _previous.touches)
            if (old.fingerId == p.fingerId)
            {
                t.deltaPosition = p.position - old.position;
                t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        touches.push_back(t);
    }
    // Lifted fingers follow those still down, so the front touch is a held finger whenever there
    // is one.
    for (const TouchPoint& old : _previous.touches)
    {
        bool still = std::any_of(_current.touches.begin(), _current.touches.end(),
                                 [&](const TouchPoint& p) { return p.fingerId == old.fingerId; });
        if (!still)
        {
            Touch t;
            t.fingerId = old.fingerId;
            t.position = old.position;
            t.phase = TouchPhase::Ended;
            touches.push_back(t);
        }
    }
    _touches = std::move(touches);

    _buttons = _current.buttons;
    _pointer = _current.pointerPosition;
    // _touches still contains a finger lifted this frame, so the pointer stays where it left the
    // screen while button 0 falls back to the device's own level. The button-up is thus seen at
    // that spot and not at the device's pointer position.
    if (simulateMouseWithTouches && !_touches.empty())
    {
        _pointer = _touches.front().position;
        if (!_current.touches.empty())
            _buttons[0] = true;
    }

    _keys.reset();
    for (KeyCode k : _current.keysHeld)
        if (k != KeyCode::None && k != KeyCode::Count)
            _keys.set(KeyIndex(k));
}

bool InputSystem::GetMouseButton(int button) const { return ValidButton(button) && _buttons[static_cast<size_t>(button)]; }

bool InputSystem::GetMouseButtonDown(int button) const
{
    // With levels up, down, down over three frames, this is true on the second only.
    return ValidButton(button) && _buttons[static_cast<size_t>(button)] && !_previousButtons[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButtonUp(int button) const
{
    return ValidButton(button) && !_buttons[static_cast<size_t>(button)] && _previousButtons[static_cast<size_t>(button)];
}

Touch InputSystem::GetTouch(int index) const
{
    if (index < 0 || index >= touchCount())
    {
        Log::Error(Str("Input.GetTouch(", index, "): only ", touchCount(), " touches this frame"));
        return {};
    }
    return _touches[static_cast<size_t>(index)];
}

bool InputSystem::GetKey(KeyCode key) const { return _keys.test(KeyIndex(key)) && key != KeyCode::None; }

bool InputSystem::GetKeyDown(KeyCode key) const
{
    size_t i = KeyIndex(key);
    return key != KeyCode::None && _keys.test(i) && !_previousKeys.test(i);
}

bool InputSystem::GetKeyUp(KeyCode key) const
{
    size_t i = KeyIndex(key);
    return key != KeyCode::None && !_keys.test(i) && _previousKeys.test(i);
}

bool InputSystem::anyKey() const { return _keys.any() || _buttons[0] || _buttons[1] || _buttons[2]; }

bool InputSystem::anyKeyDown() const
{
    for (int b = 0; b < 3; ++b)
        if (GetMouseButtonDown(b))
            return true;
    // Keeps the bits that are set now and were clear last frame, so a key that stays held does not
    // count.
    return (_keys & ~_previousKeys).any();
}

float InputSystem::GetAxis(const std::string& name)
{
    if (name == "Mouse ScrollWheel")
        return _current.scrollDelta.y;
    // A pointer move of 30 pixels to the right reads as 3.0; the wheel above is passed on
    // unscaled.
    if (name == "Mouse X")
        return mousePositionDelta().x * 0.1f;
    if (name == "Mouse Y")
        return mousePositionDelta().y * 0.1f;
    // The insert succeeds only for a name not met before, which limits the warning to one per
    // name.
    if (_unknownAxes.insert(name).second)
        Log::Warning(Str("Input.GetAxis: no input axis named '", name, "'"));
    return 0.0f;
}

} // namespace engine
