#pragma once
// A stick dropped by a dragonfly: it falls under physics and is either seated on a marker of its
// bank or breaks and disappears.

#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class Rigidbody2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class BridgePart : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_CLASS(BridgePart, engine::Behaviour)

public:
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // rotated: the dropping dragonfly faced its unmirrored way.
    void Drop(bool rotated);
    void FastDestroy();
    // Seats it: a short slide to pos with the rotation rot (degrees).
    void StopDestruction(float rot, engine::Vector3 pos);

    engine::Handle<engine::Transform> Transform;
    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<engine::Rigidbody2D> Rigidbody;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::Transform> Left;
    engine::Handle<engine::Transform> Right;
    bool Rotated = false;
    bool Blocked = false;

private:
    void OnComplete(engine::TrackEntry* entry);
    engine::Routine Destruction();
    engine::Routine Seating(float rot, engine::Vector3 pos);
    void Break(const char* sound);

    bool _justStarted = false;
    bool _listening = true;
};

} // namespace location6
