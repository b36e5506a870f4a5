/*
 * Carries a fired projectile forward frame by frame, tells the boss when it reaches its goal and
 * destroys it on arrival or when its time runs out. ShootHelper sits at the other end of the same
 * action and turns a tap into a shot of the gun.
 */
#include "locations/location1_double_prime/Shoot.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/EvilGuy.h"
#include "locations/location1_double_prime/ShootHelper.h"
#include "locations/location1_double_prime/RadioGun.h"

namespace location1pp
{

// The speeds, GoalIndex and _timer are registered without DontSave, unlike the direction and the
// references to other objects.
ENGINE_DEFINE_CLASS(Shoot, "Location1__.Shoot")
{
    builder.Field("Normal", &Shoot::Normal).DontSave();
    builder.Field("Goal", &Shoot::Goal).DontSave();
    builder.Field("GoalIndex", &Shoot::GoalIndex);
    builder.Field("Transform", &Shoot::Transform).DontSave();
    builder.Field("Speed", &Shoot::Speed);
    builder.Field("Speed2", &Shoot::Speed2);
    builder.Field("Speed3", &Shoot::Speed3);
    builder.Field("EvilGuy", &Shoot::EvilGuy).DontSave();
    builder.Field("_timer", &Shoot::_timer);
}

ENGINE_DEFINE_CLASS(ShootHelper, "Location1__.ShootHelper")
{
    builder.Field("RadioGun", &ShootHelper::RadioGun).DontSave();
}

namespace
{

// How near (in x and y) a projectile must come to its anchor to arrive.
constexpr float kArrival = 3.0f;

} // namespace

void Shoot::Update()
{
    // Returning before the timer is touched pauses the lifetime together with the flight.
    if (GlobalBlockedNow())
        return;
    const float dt = engine::Time::deltaTime();
    _timer -= dt;
    engine::Transform* t = Transform ? Transform.Get() : GetTransform();
    // The three steps add up to one move of Normal * (sum of speeds) * dt. Normal is used as it
    // comes, so its length scales the speed too.
    for (float speed : {Speed, Speed2, Speed3})
        t->Translate(Normal * (speed * dt));
    if (engine::Transform* goal = Goal.Get())
    {
        const engine::Vector3 g = goal->position();
        const engine::Vector3 p = t->position();
        // Arrival is tested before the timeout, so a projectile that gets there in its last frame
        // still counts as a hit.
        if (engine::Vector2::Distance({g.x, g.y}, {p.x, p.y}) < kArrival)
        {
            if (location1pp::EvilGuy* boss = EvilGuy.Get())
                boss->Shoot(GoalIndex);
            engine::Engine::Destroy(GetGameObject());
            return;
        }
    }
    if (_timer <= 0.0f)
        engine::Engine::Destroy(GetGameObject());
}

void ShootHelper::OnMouseClick()
{
    if (location1pp::RadioGun* gun = RadioGun.Get())
        gun->Shoot();
}

} // namespace location1pp
