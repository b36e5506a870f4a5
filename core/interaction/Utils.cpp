#include "core/interaction/Utils.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"

engine::Vector3 Utils::GetMousePositionDueToCamera(const engine::Camera* camera)
{
    engine::Vector3 pointer = engine::Input::mousePosition();
    return camera ? camera->ScreenToWorldPoint(pointer) : pointer;
}
