#pragma once
// How world points land on the screen this frame: through the main camera (or a canvas's camera),
// or - when the open scenes have none - through a default orthographic view centred on the origin,
// 5 units from the centre to the top edge, so a scene without a camera still shows something.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"

namespace engine
{

class Camera;

class WorldView
{
public:
    static constexpr float kDefaultOrthographicSize = 5.0f;

    // The main camera's view of a screen of that size (pixels).
    static WorldView Main(int screenWidth, int screenHeight);
    WorldView(const Camera* camera, int screenWidth, int screenHeight);
    // World units are screen pixels: the view of an overlay canvas.
    static WorldView Overlay(int screenWidth, int screenHeight);

    Vector2 ToScreen(Vector3 world) const;
    Vector3 ToWorld(Vector2 screen) const;
    // Screen pixels per world unit at the camera's plane.
    float PixelsPerUnit() const;
    // The camera it looks through; null for the default view.
    const Camera* GetCamera() const;
    // What the screen shows behind everything.
    Color Background() const;

private:
    Handle<Camera> _camera;
    int _width;
    int _height;
    bool _overlay = false;
};

} // namespace engine
