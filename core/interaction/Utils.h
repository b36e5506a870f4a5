#pragma once
// Small static helpers of the interaction layer.

#include "engine/math/Vector3.h"

namespace engine
{
class Camera;
}

class Utils
{
public:
    // The pointer's position in the world as `camera` sees it (depth 0 as the pointer reports it);
    // the pointer's pixel position when there is no camera.
    static engine::Vector3 GetMousePositionDueToCamera(const engine::Camera* camera);

    // The pointer that modal panels follow, in pixels: the first touch when the screen is touched,
    // else the mouse.
    static engine::Vector3 GetPointerPosition();
    // That pointer in the world as `camera` sees it; its pixel position when there is no camera.
    static engine::Vector3 GetPointerPositionDueToCamera(const engine::Camera* camera);
};
