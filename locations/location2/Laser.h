#pragma once
// A tube button of the mole machine: it chooses the kind of mole and moves to where the shown form
// can reach it.

#include "core/interaction/InteractableObject.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class MoleHole;

class Laser : public InteractableObject
{
    ENGINE_CLASS(Laser, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnUse() override;
    void OnMouseClick() override;

    void Activate();
    void Deactivate();
    bool IsActive() const { return _active; }

    engine::Handle<location2::MoleHole> MoleHole;
    int LaserI = 1;
    engine::Array<engine::Handle<Laser>> OtherLasers;
    engine::Vector3 GirlPosition;
    engine::Vector2 GirlColliderOffset;
    engine::Vector3 CubePosition;
    engine::Vector2 CubeColliderOffset;
    float WaitGirl = 0.0f;
    float WaitCube = 0.0f;
    engine::Handle<engine::SkeletonAnimation> WayAnimator;

private:
    engine::Routine Select();
    engine::Routine CubeSound();
    void OnWayComplete(engine::TrackEntry* entry);

    engine::Handle<engine::Collider2D> _collider;
    bool _active = false;
    uint64_t _wayListener = 0;
};

} // namespace location2
