#pragma once
// The world rectangle an orthographic camera shows, from the screen's pixel size and the camera's
// orthographic size: 2s high and (width / height) x 2s wide.

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine
{
class Camera;
}

class CameraExtensions
{
public:
    // Centred on the camera's position.
    static engine::Rect OrthographicBounds(const engine::Camera& camera);
    // Centred on `position`.
    static engine::Rect OrthographicBounds(const engine::Camera& camera, engine::Vector3 position);
    // The same for explicit numbers. A screen without height takes `fallbackAspect` instead of
    // dividing by zero.
    static engine::Rect ViewRect(engine::Vector3 centre, float orthographicSize, int screenWidth, int screenHeight,
                                 float fallbackAspect);
};
