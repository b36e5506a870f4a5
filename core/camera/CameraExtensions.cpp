/*
 * Computes the world rectangle an orthographic camera covers. Both OrthographicBounds overloads
 * end in ViewRect, which works on plain numbers and needs no camera.
 */
#include "core/camera/CameraExtensions.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/object/Transform.h"

engine::Rect CameraExtensions::OrthographicBounds(const engine::Camera& camera)
{
    return OrthographicBounds(camera, camera.GetTransform()->position());
}

engine::Rect CameraExtensions::OrthographicBounds(const engine::Camera& camera, engine::Vector3 position)
{
    return ViewRect(position, camera.orthographicSize, engine::Screen::width(), engine::Screen::height(),
                    camera.aspect());
}

engine::Rect CameraExtensions::ViewRect(engine::Vector3 centre, float orthographicSize, int screenWidth,
                                        int screenHeight, float fallbackAspect)
{
    // The casts come before the division; in integers 1920 / 1080 would be 1.
    float aspect = screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight)
                                    : fallbackAspect;
    float h = 2.0f * orthographicSize;
    float w = aspect * h;
    // The rectangle starts at its minimum corner: size 5 on a 1600 x 800 screen around the origin
    // gives (-10, -5), 20 wide and 10 high.
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}
