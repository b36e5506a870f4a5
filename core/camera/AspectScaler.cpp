/*
 * Derives the camera's orthographic size from DefaultSize on every update, never from the current
 * size, so repeated updates do not compound.
 */
#include "core/camera/AspectScaler.h"

#include "core/camera/CameraViewsOptimizer.h"
#include "engine/camera/Camera.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(AspectScaler, "AspectScaler")
{
    builder.Field("Camera", &AspectScaler::Camera);
    builder.Field("DefaultSize", &AspectScaler::DefaultSize);
}

void AspectScaler::Update()
{
    engine::Camera* cam = Camera.Get();
    if (!cam)
        return;
    // Checked every frame: the window may be resized at any time.
    float r = cam->aspect() / CameraViewsOptimizer::kWideAspect;
    // The visible width is 2 x size x aspect, so dividing by r holds it constant: at r = 2 the
    // size halves.
    cam->orthographicSize = r > 1.0f ? DefaultSize / r : DefaultSize;
}
