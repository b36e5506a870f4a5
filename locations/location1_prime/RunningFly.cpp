/*
 * Steers a fly away from the cursor and counts its touches on lotus leaves until the last one
 * removes it. Activate sets the count and starts FlyOut, which glides the fly to its target and
 * then turns Active on. While Active holds, Update drives the movement and the physics callbacks
 * feed Touch. Each counted touch turns Active off and leads either to another FlyOut or to Gone.
 */
#include "locations/location1_prime/RunningFly.h"

#include <algorithm>

#include "core/input/InputController.h"
#include "engine/core/Time.h"
#include "engine/math/MathTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Frog.h"
#include "locations/location1_prime/LotusLeaf.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(RunningFly, "Location1_.RunningFly")
{
    builder.Field("Transform", &RunningFly::Transform).DontSave();
    builder.Field("Animator", &RunningFly::Animator).DontSave();
    builder.Field("Active", &RunningFly::Active);
    builder.Field("FlyAcceleration", &RunningFly::FlyAcceleration);
    builder.Field("FlyMaxSpeed", &RunningFly::FlyMaxSpeed);
    builder.Field("FlyOutSpeed", &RunningFly::FlyOutSpeed);
    builder.Field("DistanceForReaction", &RunningFly::DistanceForReaction);
    builder.Field("MaximumDistance", &RunningFly::MaximumDistance);
    builder.Field("FlyOutTarget", &RunningFly::FlyOutTarget).DontSave();
    builder.Field("Center", &RunningFly::Center).DontSave();
    builder.Field("Inertia", &RunningFly::Inertia).DontSave();
    builder.Field("Frog", &RunningFly::Frog).DontSave();
    builder.Private("_collisions", &RunningFly::_collisions);
}

namespace
{
engine::Vector3 Towards(engine::Vector3 v, engine::Vector3 target, float maxStep)
{
    const engine::Vector3 d = target - v;
    const float length = d.Magnitude();
    // Returning the target within one step prevents overshoot, and the zero check avoids dividing
    // by zero. From (3, 4) towards the origin with a step of 1, the length 5 gives a factor of 0.2
    // and the result (2.4, 3.2).
    return length <= maxStep || length == 0.0f ? target : v + d * (maxStep / length);
}
} // namespace

void RunningFly::Activate(int collisions)
{
    // The count starts high enough for the given number of touches to end at the value 4 tested in
    // Touch. With 3 it starts at 2, and the touches see 2, 3 and 4. Pass at least 1, as 0 would
    // start beyond that value.
    _collisions = 5 - collisions;
    spine::Set(Animator.Get(), 0, "idle new", true);
    StartRoutine(FlyOut());
}

void RunningFly::Update()
{
    engine::Transform* t = Transform.Get();
    InputController* in = InputController::Instance();
    if (!Active || !t || !in)
        return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 c = in->CurrentCursorPosition;
    const engine::Vector3 q = t->position();
    const engine::Vector2 flat(q.x - c.x, q.y - c.y);
    // A cursor exactly on the fly gives no direction to flee in and would divide by zero, so that
    // case only slows down.
    if (flat.Magnitude() < DistanceForReaction && flat.Magnitude() > 0.0f)
    {
        const engine::Vector2 d2 = flat * (1.0f / flat.Magnitude());
        const engine::Vector3 d(d2.x, d2.y, 0.0f);
        const engine::Vector3 to = q + d;
        // Tests a point one unit ahead against a square around Center, not a circle. If clamping
        // moves it, the fly brakes at three times the usual rate instead of speeding up; without a
        // Center there is no limit.
        engine::Vector3 clamped = to;
        if (engine::Transform* centre = Center.Get())
        {
            const engine::Vector3 m = centre->position();
            clamped.x = std::clamp(to.x, m.x - MaximumDistance, m.x + MaximumDistance);
            clamped.y = std::clamp(to.y, m.y - MaximumDistance, m.y + MaximumDistance);
        }
        if (clamped.x != to.x || clamped.y != to.y)
            Inertia = Towards(Inertia, engine::Vector3(), FlyAcceleration * dt * 3.0f);
        else
        {
            Inertia = Inertia + d * (FlyAcceleration * dt);
            if (Inertia.Magnitude() > FlyMaxSpeed)
                Inertia = Inertia * (FlyMaxSpeed / Inertia.Magnitude());
        }
    }
    else
        Inertia = Towards(Inertia, engine::Vector3(), FlyAcceleration * dt);
    // Inertia is added as distance per frame, so FlyMaxSpeed caps the length of one frame's step.
    // Depth is pinned at -5 whatever FlyOut left.
    t->SetPosition(engine::Vector3(q.x + Inertia.x, q.y + Inertia.y, -5.0f));
}

void RunningFly::OnTriggerStay2D(engine::Collider2D* other)
{
    if (other)
        Touch(other->GetGameObject());
}

void RunningFly::OnCollisionStay2D(const engine::Collision2D& collision)
{
    if (collision.collider)
        Touch(collision.collider->GetGameObject());
}

void RunningFly::Touch(engine::GameObject* other)
{
    if (!Active || !other || other->Name() != "LotusLeaf")
        return;
    LotusLeaf* leaf = other->GetComponent<LotusLeaf>();
    // While the leaf's frog has FakeCatch set, the touch is ignored: nothing is counted and the
    // fly stays steerable.
    if (!leaf || (leaf->Frog.Get() && leaf->Frog->FakeCatch))
        return;
    // The stay callbacks repeat for as long as the contact lasts; turning Active off first makes
    // one landing count once.
    Active = false;
    leaf->OnInteract();
    const int before = _collisions++;
    if (before == 4)
    {
        StartRoutine(Gone());
        return;
    }
    // Cleared so that the fly doesn't resume its old drift when FlyOut hands control back to
    // Update.
    Inertia = engine::Vector3();
    StartRoutine(FlyOut());
}

engine::Routine RunningFly::Gone()
{
    co_await engine::WaitForSeconds{0.15};
    GetGameObject()->SetActive(false);
}

engine::Routine RunningFly::FlyOut()
{
    engine::Transform* t = Transform.Get();
    const engine::Vector3 from = t ? t->position() : engine::Vector3();
    float k = 0.0f;
    while (k < 1.0f)
    {
        // The flight takes 1 / FlyOutSpeed seconds whatever the distance, so a speed of 2 means
        // half a second. The speed must be above zero, or the loop never ends and Active stays
        // off.
        k = std::min(1.0f, k + engine::Time::deltaTime() * FlyOutSpeed);
        // The start is fixed but the target is read anew each frame, so a moving target is still
        // reached.
        if (engine::Transform* self = Transform.Get(); self && FlyOutTarget.Get())
            self->SetPosition(engine::Vector3::Lerp(from, FlyOutTarget->position(), k));
        co_await engine::WaitForEndOfFrame{};
    }
    Active = true;
}

} // namespace Location1_
