/*
 * Converts between world and screen points in one of three ways, tested in this order: an overlay
 * passes x and y through, a camera does its own projection, and otherwise a fixed orthographic
 * scale applies. The stored width and height serve only that last case, as a camera works from
 * Screen's size. The camera handle is asked again on each call, and a null answer means the
 * default view.
 */
#include "engine/backend/WorldView.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"

namespace engine
{

WorldView WorldView::Main(int screenWidth, int screenHeight)
{
    // CameraSystem::Get may call Engine::Current, so without an engine this goes straight to the
    // default view.
    const Camera* camera = Engine::Exists() ? CameraSystem::Get().Main() : nullptr;
    return WorldView(camera, screenWidth, screenHeight);
}

// A size of at least 1 keeps the default scale above zero, which ToWorld divides by.
WorldView::WorldView(const Camera* camera, int screenWidth, int screenHeight)
    : _camera(const_cast<Camera*>(camera)), _width(screenWidth > 0 ? screenWidth : 1),
      _height(screenHeight > 0 ? screenHeight : 1)
{
}

WorldView WorldView::Overlay(int screenWidth, int screenHeight)
{
    WorldView v(nullptr, screenWidth, screenHeight);
    v._overlay = true;
    return v;
}

const Camera* WorldView::GetCamera() const { return _camera.Get(); }

Vector2 WorldView::ToScreen(Vector3 world) const
{
    if (_overlay)
        return world.XY();
    if (const Camera* c = _camera.Get())
        return c->WorldToScreenPoint(world).XY();
    // At 1920 x 1080 the scale is 1080 / 10 = 108, so world (1, 0) lands on (1068, 540).
    float ppu = PixelsPerUnit();
    return {_width * 0.5f + world.x * ppu, _height * 0.5f + world.y * ppu};
}

Vector3 WorldView::ToWorld(Vector2 screen) const
{
    if (_overlay)
        return {screen.x, screen.y, 0.0f};
    if (const Camera* c = _camera.Get())
        return c->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    float ppu = PixelsPerUnit();
    return {(screen.x - _width * 0.5f) / ppu, (screen.y - _height * 0.5f) / ppu, 0.0f};
}

float WorldView::PixelsPerUnit() const
{
    if (_overlay)
        return 1.0f;
    if (const Camera* c = _camera.Get())
    {
        if (c->orthographic && c->orthographicSize > 0.0f)
            return c->pixelRect().height / (2.0f * c->orthographicSize);
        // Perspective: the scale at a depth of 10 units, good enough for placeholder sizes.
        Vector2 a = ToScreen(c->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}));
        Vector2 b = ToScreen(c->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}) + Vector3{1.0f, 0.0f, 0.0f});
        float d = Vector2::Distance(a, b);
        return d > 0.0f ? d : 1.0f;
    }
    return _height / (2.0f * kDefaultOrthographicSize);
}

Color WorldView::Background() const
{
    // A camera's default background has alpha 0, so the colour is made opaque here.
    if (const Camera* c = _camera.Get())
        return c->backgroundColor.WithAlpha(1.0f);
    return {0.19f, 0.3f, 0.47f, 1.0f};
}

} // namespace engine
