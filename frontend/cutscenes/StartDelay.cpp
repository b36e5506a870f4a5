/*
 * Finds the scene's delay component, or adds one to the main camera when there is none, so callers
 * can ask for the delay without setting anything up.
 */
#include "frontend/cutscenes/StartDelay.h"

#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(StartDelay, "StartDelay")
{
    builder.Field("startDelay", &StartDelay::startDelay);
}

StartDelay* StartDelay::instance()
{
    if (StartDelay* found = engine::Instance<StartDelay>::Find())
        return found;
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return nullptr;
    // A component added here keeps the field's default, so its delay is 0 seconds.
    StartDelay* added = camera->GetGameObject()->AddComponent<StartDelay>();
    engine::Instance<StartDelay>::Find();
    return added;
}

float StartDelay::Seconds()
{
    StartDelay* delay = instance();
    return delay ? delay->startDelay : 0.0f;
}
