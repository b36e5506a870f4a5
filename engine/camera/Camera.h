#pragma once
// A camera: what part of the world the screen shows. The game's cameras are orthographic: the view
// is 2 × orthographicSize world units high and aspect × that wide, centred on the camera's position,
// looking along its forward axis (+z; objects with smaller z are nearer the camera).
//
// Screen points are pixels from the bottom-left corner; their z is the distance along the camera's
// forward axis (so ScreenToWorldPoint({x, y, 0}) lies in the camera's own plane). Viewport points
// run 0..1 across the camera's rectangle on the screen.
//
// Scene data fields: "orthographic", "orthographicSize", "fieldOfView", "nearClipPlane",
// "farClipPlane", "depth", "rect" (viewport, [x, y, w, h] in 0..1), "cullingMask", "backgroundColor".
// Camera::main() is the first enabled camera whose object is tagged "MainCamera".

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine
{

class Camera : public Component
{
    ENGINE_CLASS(Camera, Component)

public:
    static Camera* main();
    static std::vector<Camera*> allCameras();

    void OnEnable() override;
    void OnDisable() override;

    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f; // vertical, degrees, for perspective cameras
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Higher draws later (on top); pointer notices try deeper cameras first.
    float depth = -1.0f;
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    int32_t cullingMask = -1;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};

    // Width / height of the camera's pixel rectangle, unless set explicitly.
    float aspect() const;
    void SetAspect(float aspect) { _aspect = aspect > 0.0f ? aspect : 0.0f; }
    void ResetAspect() { _aspect = 0.0f; }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // The world rectangle an orthographic camera shows, centred on its position (or on `center`).
    Rect OrthographicBounds() const;
    Rect OrthographicBounds(Vector2 center) const;

private:
    float _aspect = 0.0f; // 0: follow the pixel rectangle
};

} // namespace engine
