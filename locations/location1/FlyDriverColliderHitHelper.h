#pragma once
// A zone that the cannon's bullets can strike: the first strike taps the fly, mouth or box it points
// at, sounds, leaves a hit effect where the bullet struck and switches the zone off for good.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/physics/CollisionHandler2D.h"

class SoundHelperObject;

namespace location1
{

class FlyDriver;
class FlyDriverBox;
class ManyEyedMonsterMouse;

class FlyDriverColliderHitHelper : public engine::Behaviour, public engine::CollisionHandler2D
{
    ENGINE_CLASS(FlyDriverColliderHitHelper, engine::Behaviour)

public:
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // A body at `striker` has struck the zone.
    void Hit(engine::Vector3 striker);

    engine::Handle<location1::FlyDriver> FlyDriver;
    engine::Handle<location1::FlyDriverBox> FlyDriverBox;
    engine::Handle<location1::ManyEyedMonsterMouse> ManyEyedMonsterMouse;
    std::string HitEffectPrefab;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool WasHitted = false;
};

} // namespace location1
