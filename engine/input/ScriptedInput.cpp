/*
 * Keeps one scripted input state that the press, move and release calls edit and Sample hands out
 * a copy of. Presses made since the last sample are remembered in the Unsampled sets. Releasing
 * one of those is put off through the matching ReleaseAfter set, which Sample applies once its
 * copy is taken. Buttons, touches and keys follow this same scheme.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine
{

namespace
{
bool ValidButton(int button)
{
    if (button >= 0 && button < 3)
        return true;
    Log::Error(Str("scripted input: no pointer button ", button, " (0 primary, 1 secondary, 2 middle)"));
    return false;
}
} // namespace

InputSample ScriptedInput::Sample()
{
    // The copy comes first, so the wheel reset and the delayed releases below show up in the
    // following sample and not in this one.
    InputSample out = _state;
    _state.scrollDelta = {};
    _buttonsUnsampled.clear();
    _touchesUnsampled.clear();
    _keysUnsampled.clear();
    for (int b : _buttonsReleaseAfter)
        _state.buttons[static_cast<size_t>(b)] = false;
    for (int id : _touchesReleaseAfter)
        std::erase_if(_state.touches, [&](const TouchPoint& t) { return t.fingerId == id; });
    for (KeyCode k : _keysReleaseAfter)
        std::erase(_state.keysHeld, k);
    _buttonsReleaseAfter.clear();
    _touchesReleaseAfter.clear();
    _keysReleaseAfter.clear();
    return out;
}

void ScriptedInput::PressPointer(int button)
{
    if (!ValidButton(button))
        return;
    // Drops a release that is still waiting: press, release, press before one sample leaves the
    // button held afterwards.
    _buttonsReleaseAfter.erase(button);
    if (!_state.buttons[static_cast<size_t>(button)])
    {
        _state.buttons[static_cast<size_t>(button)] = true;
        _buttonsUnsampled.insert(button);
    }
}

void ScriptedInput::ReleasePointer(int button)
{
    if (!ValidButton(button))
        return;
    // A press no sample has seen yet must stay in the state for one. After a Click, the first
    // Sample returns the button down and then clears it, and the second returns it up.
    if (_buttonsUnsampled.count(button))
        _buttonsReleaseAfter.insert(button);
    else
        _state.buttons[static_cast<size_t>(button)] = false;
}

void ScriptedInput::Click(Vector2 position, int button)
{
    MovePointer(position);
    PressPointer(button);
    ReleasePointer(button);
}

// A finger that is already down is only repositioned, keeping its place in the order and its id
// unique in the list.
void ScriptedInput::TouchBegin(int fingerId, Vector2 position)
{
    _touchesReleaseAfter.erase(fingerId);
    for (TouchPoint& t : _state.touches)
        if (t.fingerId == fingerId)
        {
            t.position = position;
            return;
        }
    _state.touches.push_back({fingerId, position});
    _touchesUnsampled.insert(fingerId);
}

void ScriptedInput::TouchMove(int fingerId, Vector2 position)
{
    for (TouchPoint& t : _state.touches)
        if (t.fingerId == fingerId)
        {
            t.position = position;
            return;
        }
    Log::Warning(Str("scripted input: finger ", fingerId, " moved but is not down; it touches down there"));
    TouchBegin(fingerId, position);
}

void ScriptedInput::TouchEnd(int fingerId)
{
    // For a finger that is not down, neither branch changes the touches.
    if (_touchesUnsampled.count(fingerId))
        _touchesReleaseAfter.insert(fingerId);
    else
        std::erase_if(_state.touches, [&](const TouchPoint& t) { return t.fingerId == fingerId; });
}

void ScriptedInput::Tap(int fingerId, Vector2 position)
{
    TouchBegin(fingerId, position);
    TouchEnd(fingerId);
}

void ScriptedInput::PressKey(KeyCode key)
{
    _keysReleaseAfter.erase(key);
    // The check keeps a key from being listed twice, and a key already held is not marked
    // unsampled, so its release takes effect at once.
    if (std::find(_state.keysHeld.begin(), _state.keysHeld.end(), key) == _state.keysHeld.end())
    {
        _state.keysHeld.push_back(key);
        _keysUnsampled.insert(key);
    }
}

void ScriptedInput::ReleaseKey(KeyCode key)
{
    if (_keysUnsampled.count(key))
        _keysReleaseAfter.insert(key);
    else
        std::erase(_state.keysHeld, key);
}

void ScriptedInput::TapKey(KeyCode key)
{
    PressKey(key);
    ReleaseKey(key);
}

// Goes through the ordinary release calls, so whatever was pressed since the last sample still
// shows for one frame.
void ScriptedInput::ReleaseAll()
{
    for (int b = 0; b < 3; ++b)
        ReleasePointer(b);
    // TouchEnd may erase from _state.touches, which would break a loop running over it, so the ids
    // are gathered first. The keys are copied for the same reason.
    std::vector<int> fingers;
    for (const TouchPoint& t : _state.touches)
        fingers.push_back(t.fingerId);
    for (int id : fingers)
        TouchEnd(id);
    std::vector<KeyCode> keys = _state.keysHeld;
    for (KeyCode k : keys)
        ReleaseKey(k);
}

} // namespace engine
