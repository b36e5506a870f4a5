#pragma once
// Static access to the running engine's input (see InputSystem.h for when it is sampled).
// Positions are pixels with the origin at the bottom-left corner of the screen.

#include <string>

#include "engine/input/InputSystem.h"

namespace engine
{

class Input
{
public:
    static Vector3 mousePosition() { return InputSystem::Get().mousePosition(); }
    static bool mousePresent() { return InputSystem::Get().mousePresent(); }
    static bool GetMouseButton(int button) { return InputSystem::Get().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return InputSystem::Get().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return InputSystem::Get().GetMouseButtonUp(button); }
    static Vector2 mouseScrollDelta() { return InputSystem::Get().mouseScrollDelta(); }
    static int touchCount() { return InputSystem::Get().touchCount(); }
    static Touch GetTouch(int index) { return InputSystem::Get().GetTouch(index); }
    static bool GetKey(KeyCode key) { return InputSystem::Get().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return InputSystem::Get().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return InputSystem::Get().GetKeyUp(key); }
    static bool anyKey() { return InputSystem::Get().anyKey(); }
    static bool anyKeyDown() { return InputSystem::Get().anyKeyDown(); }
    static float GetAxis(const std::string& name) { return InputSystem::Get().GetAxis(name); }
};

// The pointer's visibility. The game uses it as an input switch: its pointer handling ignores the
// pointer while the cursor is hidden (the engine itself keeps delivering events).
class Cursor
{
public:
    static bool visible() { return InputSystem::Get().CursorVisible(); }
    static void SetVisible(bool visible) { InputSystem::Get().SetCursorVisible(visible); }
};

} // namespace engine
