/*
 * Turns a transform each frame by an angle scaled to frame time, so the frame rate does not change
 * its speed.
 */
#include "core/character/CubeheadVentRotator.h"

#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(CubeheadVentRotator, "CubeheadVentRotator")
{
    builder.Field("Transform", &CubeheadVentRotator::Transform);
    builder.Field("RotationSpeed", &CubeheadVentRotator::RotationSpeed);
}

void CubeheadVentRotator::Update()
{
    engine::Transform* t = Transform.Get();
    if (!t)
        return;
    float degrees = RotationSpeed * engine::Time::deltaTime();
    // At 90 degrees per second, a 0.02 s frame adds 1.8 degrees.
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::AngleAxis(degrees, {0, 0, 1}));
}
