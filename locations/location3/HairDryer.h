#pragma once
// The big hair dryer by the wet animal: its use opens the knob panel, and its look, air stream and
// sounds follow the knobs; hot and strong dries the animal for good.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class HairDryerMinigame;
class WetAnimal;

class HairDryer : public InteractableObject
{
    ENGINE_CLASS(HairDryer, InteractableObject)

public:
    HairDryer();
    void Start() override;
    void OnUse() override;

    void SetTemp();
    void SetForce();
    void MinigameSolved();
    void Exit();
    // Drops the player's panel pose handler (the panel was closed without the closing gesture).
    void DropPlayerHandler() { _player.Remove(); }
    bool PlayerHandlerActive() const { return _player.Active(); }
    bool Solved() const { return _solved; }

    engine::Handle<::InteractableObjects::Location3::HairDryerMinigame> HairDryerMinigame;
    engine::Handle<::InteractableObjects::Location3::WetAnimal> WetAnimal;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> EffectAnimator;
    engine::Array<engine::Handle<engine::Collider2D>> ToDisable;
    engine::Handle<SoundHelperObject> SoundHelper;
    float ForceAngle = 0.0f;
    float TempAngle = 0.0f;

private:
    int Temperature() const;
    int Force() const;
    void LoopLook(bool start);
    void SwitchOn();
    void SwitchOff();
    void EffectStrength();
    void PlayBoth(const char* animation, bool loop);
    void DisableColliders();

    bool _waitForInEnds = false;
    int _lastState = 0;
    int _lastForce = 1;
    bool _solved = false;
    SkeletonListener _completion;
    SkeletonListener _player;
};

} // namespace InteractableObjects::Location3
