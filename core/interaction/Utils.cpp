/*
 * Reads the pointer in pixels and, given a camera, converts it to world space. The mouse variant
 * never looks at touches, while the pointer variants prefer the first one.
 */
#include "core/interaction/Utils.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"

engine::Vector3 Utils::GetMousePositionDueToCamera(const engine::Camera* camera)
{
    engine::Vector3 pointer = engine::Input::mousePosition();
    return camera ? camera->ScreenToWorldPoint(pointer) : pointer;
}

engine::Vector3 Utils::GetPointerPosition()
{
    if (engine::Input::touchCount() > 0)
    {
        // Touches have only two coordinates, so the depth is filled in as 0.
        engine::Vector2 touch = engine::Input::GetTouch(0).position;
        return {touch.x, touch.y, 0.0f};
    }
    return engine::Input::mousePosition();
}

engine::Vector3 Utils::GetPointerPositionDueToCamera(const engine::Camera* camera)
{
    engine::Vector3 pointer = GetPointerPosition();
    return camera ? camera->ScreenToWorldPoint(pointer) : pointer;
}
