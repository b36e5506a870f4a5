/*
 * Translates SDL's mouse, touch, key and focus events into calls on one ScriptedInput, from which
 * the frame's sample is then taken. SetViewport has to be called before positions mean anything,
 * since window points and finger fractions are both scaled to the output's pixels and turned to
 * count from the bottom. Fingers pass through a map that gives each SDL finger a small engine id
 * for as long as it is down.
 */
#include "engine/backend/SdlInputDevice.h"

#include <SDL.h>

#include <algorithm>

namespace engine
{
namespace
{
// Gives the engine's button number, where right comes before middle, unlike SDL's order; -1 marks
// a button that is not passed on.
int ButtonIndex(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}
} // namespace

KeyCode SdlInputDevice::KeyFromScancode(int scancode)
{
    auto sc = static_cast<SDL_Scancode>(scancode);
    // The range maps by offset, so both enums must keep their letters in a row: C is A + 2 in
    // each.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL places 0 after 9, so it cannot share this offset and is handled in the switch below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc)
    {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape; // the phone's back key
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
    }
}

bool SdlInputDevice::PushMouse(uint32_t type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION)
    {
        e.motion.x = x;
        e.motion.y = y;
    }
    else
    {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure.
    return SDL_PushEvent(&e) == 1;
}

void SdlInputDevice::SetViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight)
{
    // Sizes of at least 1 keep ToScreen from dividing by zero, for instance while a window is
    // minimised.
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    _pixelWidth = std::max(pixelWidth, 1);
    _pixelHeight = std::max(pixelHeight, 1);
}

Vector2 SdlInputDevice::ToScreen(float windowX, float windowY) const
{
    // With an 800x600 window on a 1600x1200 output, window point (100, 50) becomes (200, 1100).
    float sx = static_cast<float>(_pixelWidth) / _windowWidth;
    float sy = static_cast<float>(_pixelHeight) / _windowHeight;
    return {windowX * sx, static_cast<float>(_pixelHeight) - windowY * sy};
}

bool SdlInputDevice::HandleEvent(const SDL_Event& e)
{
    switch (e.type)
    {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        _levels.MovePointer(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int b = ButtonIndex(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || b < 0)
            return false;
        // The pointer moves first, so the press or release happens at the event's own position and
        // not at the last motion's.
        _levels.MovePointer(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        if (e.type == SDL_MOUSEBUTTONDOWN)
            _levels.PressPointer(b);
        else
            _levels.ReleasePointer(b);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            return false;
        // A flipped wheel reports its values reversed, so the sign turns them back.
        float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        _levels.Scroll(Vector2{e.wheel.preciseX, e.wheel.preciseY} * sign);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return HandleFinger(e);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode k = KeyFromScancode(e.key.keysym.scancode);
        if (k == KeyCode::None)
            return false;
        // Auto-repeat of a held key is still reported as handled but does not press the key again.
        if (e.type == SDL_KEYUP)
            _levels.ReleaseKey(k);
        else if (!e.key.repeat)
            _levels.PressKey(k);
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
            return false;
        _levels.ReleaseAll();
        // With the ids forgotten, a finger that is still down starts a new touch at its next
        // motion, and its lift alone is ignored.
        _fingerIds.clear();
        return true;
    default:
        return false;
    }
}

bool SdlInputDevice::HandleFinger(const SDL_Event& e)
{
    // Finger positions are 0..1 across the window, from its top-left corner.
    Vector2 p{e.tfinger.x * _pixelWidth, (1.0f - e.tfinger.y) * _pixelHeight};
    auto sdlId = static_cast<int64_t>(e.tfinger.fingerId);
    auto known = _fingerIds.find(sdlId);
    if (e.type == SDL_FINGERUP)
    {
        if (known == _fingerIds.end())
            return true; // the lift of a finger that came down before the window saw it
        // The last position is recorded before the touch ends, so the lift happens where the
        // finger really left.
        _levels.TouchMove(known->second, p);
        _levels.TouchEnd(known->second);
        _fingerIds.erase(known);
        return true;
    }
    // An unknown finger starts a touch on a motion as well as on a press, so one whose press was
    // not seen still works.
    if (known == _fingerIds.end())
    {
        int id = FreeFingerId();
        _fingerIds[sdlId] = id;
        _levels.TouchBegin(id, p);
    }
    else
        _levels.TouchMove(known->second, p);
    return true;
}

// Takes the lowest number not in the map: with 0 and 2 in use it gives 1. The loop ends because
// the map is finite.
int SdlInputDevice::FreeFingerId() const
{
    // Engine finger ids are small and reused, as phones report them.
    for (int id = 0;; ++id)
        if (std::none_of(_fingerIds.begin(), _fingerIds.end(), [&](const auto& kv) { return kv.second == id; }))
            return id;
}

InputSample SdlInputDevice::Sample() { return _levels.Sample(); }

} // namespace engine
