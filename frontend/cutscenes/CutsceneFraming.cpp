/*
 * Computes the orthographic size, which is half the visible height, from the screen's aspect and
 * writes it to a camera, if there is one.
 */
#include "frontend/cutscenes/CutsceneFraming.h"

#include "engine/camera/Camera.h"

namespace
{
constexpr float kPictureAspect = 16.0f / 9.0f;
constexpr float kHalfHeight = 7.0f;
} // namespace

float CutsceneFraming::OrthographicSize(float aspect)
{
    float x = aspect / kPictureAspect;
    // At 21:9, x is 1.3125 and the size 5.33, which keeps the visible width at that of the 16:9
    // picture, about 24.9 units.
    return x > 1.0f ? kHalfHeight / x : kHalfHeight;
}

void CutsceneFraming::Apply(engine::Camera* camera)
{
    if (camera)
        camera->orthographicSize = OrthographicSize(camera->aspect());
}
