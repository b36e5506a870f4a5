/*
 * Sets the orthographic size from the camera's aspect in Awake, then compares the screen with the
 * recorded _resolution each frame and fits again on a difference.
 */
#include "core/camera/CameraViewsOptimizer.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(CameraViewsOptimizer, "CameraViewsOptimizer")
{
    builder.Field("Camera", &CameraViewsOptimizer::Camera);
    builder.Field("LeftStab", &CameraViewsOptimizer::LeftStab);
    builder.Field("RightStab", &CameraViewsOptimizer::RightStab);
    builder.Private("_resolution", &CameraViewsOptimizer::_resolution);
}

void CameraViewsOptimizer::RecordResolution()
{
    _resolution = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void CameraViewsOptimizer::Awake()
{
    RecordResolution();
    SetViews();
}

void CameraViewsOptimizer::Update()
{
    // Exact float comparison works here, as both sides are whole pixel counts converted in the
    // same way.
    if (static_cast<float>(engine::Screen::width()) != _resolution.x ||
        static_cast<float>(engine::Screen::height()) != _resolution.y)
    {
        SetViews();
        RecordResolution();
    }
}

void CameraViewsOptimizer::SetViews()
{
    // Both objects are switched off on each fit, ahead of the camera test, so this happens even
    // without a camera.
    if (engine::GameObject* left = LeftStab.Get())
        left->SetActive(false);
    if (engine::GameObject* right = RightStab.Get())
        right->SetActive(false);
    engine::Camera* cam = Camera.Get();
    if (!cam)
        return;
    float aspect = cam->aspect();
    // The visible width is 2 x size x aspect: at aspect 2 the size is 25.6 / 4 = 6.4, which shows
    // 25.6 units. At 16:9 the formula also gives 7.2, so the size does not jump at the threshold.
    cam->orthographicSize = aspect > kWideAspect ? kWidthStandart / (2.0f * aspect) : kStandardSize;
}
