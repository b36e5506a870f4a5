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
};
