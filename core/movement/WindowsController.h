/*
 * Declares a controller that keeps one record per screen, with its two neighbours and three 2D
 * positions, beside the index and object of the current screen.
 */
#pragma once
// Moves the player between neighbouring screens by interface buttons instead of exits.

#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class WindowsController : public engine::Behaviour
{
    ENGINE_CLASS(WindowsController, engine::Behaviour)

public:
    class Window
    {
        ENGINE_RECORD(Window)
    public:
        engine::Handle<engine::GameObject> LeftSideWindow;
        engine::Handle<engine::GameObject> RightSideWindow;
        engine::Vector2 LeftPositionAppear;
        engine::Vector2 RightPositionAppear;
        engine::Vector2 CameraPosition;
    };

    void Start() override;
    void MoveLeft();
    void MoveRight();

    // Entries are shared pointers and may be null, so test one before reading it.
    engine::Array<std::shared_ptr<Window>> Windows;
    // Starts at 0, which is already out of range while Windows is empty.
    int CurrentActiveWindow = 0;
    engine::Handle<engine::GameObject> CurrentActiveWindowObject;

private:
    void Move(int step);
};
