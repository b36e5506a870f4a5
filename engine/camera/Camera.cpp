/*
 * Maps points between world, viewport and screen using the camera's transform, its lens fields and
 * its rectangle on the screen. The screen conversions chain through viewport space: pixelRect,
 * built from Screen's current size, relates pixels to 0..1, and the half extents and the transform
 * do the rest. An aspect set by hand changes the half width but not the pixel rectangle.
 * CameraSystem is told of the camera in OnEnable and OnDisable.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Camera, "Engine.Camera")
{
    builder.Field("orthographic", &Camera::orthographic);
    builder.Field("orthographicSize", &Camera::orthographicSize);
    builder.Field("fieldOfView", &Camera::fieldOfView);
    builder.Field("nearClipPlane", &Camera::nearClipPlane);
    builder.Field("farClipPlane", &Camera::farClipPlane);
    builder.Field("depth", &Camera::depth);
    builder.Field("rect", &Camera::rect);
    builder.Field("cullingMask", &Camera::cullingMask);
    builder.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() { return CameraSystem::Get().Main(); }

std::vector<Camera*> Camera::allCameras() { return CameraSystem::Get().Enabled(); }

void Camera::OnEnable() { CameraSystem::Get().Add(this); }

void Camera::OnDisable() { CameraSystem::Get().Remove(this); }

Rect Camera::pixelRect() const
{
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The edges are clamped, not the size, so a rectangle hanging off the screen is cut: x = -0.25
    // with width 0.75 covers 0 to 0.5, which is 0 to 960 pixels of 1920.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return Rect::MinMax(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const
{
    if (_aspect > 0.0f)
        return _aspect;
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const
{
    Rect r = pixelRect();
    // An empty rectangle divides by 1 instead of 0.
    float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const
{
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const
{
    // Half the view's height at the point: fixed when orthographic, growing with depth in
    // perspective, such as about 5.77 at z = 10 and 60 degrees.
    float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    // Viewport 0.5 is the centre: with a half height of 5, v.y = 0.75 gives 2.5 units up.
    Vector3 local{(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z};
    Transform* t = GetTransform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    Transform* t = GetTransform();
    Vector3 local = t->rotation().Inverse() * (world - t->position());
    float halfH = orthographic ? orthographicSize : local.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    // In perspective a point in the camera's own plane has no extent to divide by, so it reports
    // the centre.
    if (halfH == 0.0f || halfW == 0.0f)
        return {0.5f, 0.5f, local.z};
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Rect Camera::OrthographicBounds() const { return OrthographicBounds(GetTransform()->position().XY()); }

Rect Camera::OrthographicBounds(Vector2 center) const
{
    // Rotation plays no part here; size 5 at aspect 1.6 gives a rectangle 16 wide and 10 high.
    float h = 2.0f * orthographicSize;
    float w = h * aspect();
    return {center.x - w * 0.5f, center.y - h * 0.5f, w, h};
}

} // namespace engine
