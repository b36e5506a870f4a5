/*
 * Moves a shell along its own up axis every frame and destroys its object five seconds after
 * Start.
 */
#include "locations/location6/ShootingFlowerShell.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"

namespace location6
{

ENGINE_DEFINE_CLASS(ShootingFlowerShell, "InteractableObjects.Location6.ShootingFlowerShell") {}

void ShootingFlowerShell::Start()
{
    _transform = GetTransform();
    StartRoutine(Expire());
}

engine::Routine ShootingFlowerShell::Expire()
{
    co_await engine::WaitForSeconds(5.0);
    engine::Engine::Destroy(GetGameObject());
}

void ShootingFlowerShell::Update()
{
    // Scaling by the frame time gives 30 units a second at any frame rate, or about 150 units in a
    // whole flight.
    if (engine::Transform* t = _transform.Get())
        t->SetPosition(t->position() + t->TransformDirection({0.0f, 1.0f, 0.0f}) * (30.0f * engine::Time::deltaTime()));
}

} // namespace location6
