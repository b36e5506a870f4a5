#pragma once
// The shooting flower of the bridge: used, it switches to a shooting mode in which it aims at the
// pointer and fires at each tap (at most one shot a second) until the player moves or taps it.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class CursorChanger;

class ShootingFlower : public InteractableObject
{
    ENGINE_CLASS(ShootingFlower, InteractableObject)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;
    void OnUse() override;
    // A tap in the shooting mode.
    void HandleClick();
    // The bridge is complete: the flower is inert for good.
    void Completed();
    bool ShootingMode() const { return _shootingMode; }
    // The aim for the pointer dx world units to the left of the flower: 5.625 degrees a unit.
    static float AimFor(float dx) { return dx * 0.125f * 45.0f; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<location6::CursorChanger> Changer;
    std::string ShellPrefab;
    engine::Handle<engine::Transform> ShellStartingPosition;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;

private:
    void OnComplete(engine::TrackEntry* entry);
    void LeaveShootingMode();
    void Aim(float degrees);
    void Shoot();
    void SetOwnCollider(bool on);

    bool _shootingMode = false;
    float _timeSinceLastShot = -100.0f;
    bool _bridgeCompleted = false;
};

} // namespace location6
