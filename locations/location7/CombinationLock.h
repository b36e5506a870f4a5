#pragma once
// The fair's way out: a lock with three symbol wheels. Each won tent reports here; the third opens
// the hatch and lights the cannon's area. Three right wheels unlock the fireworks achievement and
// start the outro. The lock also drives a figure that idles with a random second idle, and the totem.

#include <string>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace InteractableObjects::Location7
{

class Cannon;
class CombinationLockPart;
class CutsceneIntro;
class CutsceneOutro;
class Illusionist;

class CombinationLock : public InteractableObject
{
    ENGINE_CLASS(CombinationLock, InteractableObject)

public:
    void Start() override;
    void Update() override;

    void PartCompleted();
    void Change(int index, const std::shared_ptr<engine::Sprite>& sprite);
    void ShootGuy();

    int _partsCompleted = 0;
    engine::Handle<CutsceneIntro> Intro;
    engine::Array<engine::Handle<CombinationLockPart>> Parts;
    engine::Array<engine::Handle<engine::Collider2D>> CollidersToEnable;
    int PlayerVerticeToObserve = 0;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> AnimatorBase;
    engine::Handle<engine::SkeletonAnimation> TotemAnimator;
    engine::Handle<InteractableObjects::Location7::Cannon> Cannon;
    engine::Handle<InteractableObjects::Location7::Illusionist> Illusionist;
    engine::Handle<CutsceneOutro> Outro;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    void OnFigureComplete(engine::TrackEntry* entry);
    void OnBaseComplete(engine::TrackEntry* entry);
    void EnableColliders(bool on);
    void NewIdleWait();
    // Shows `attachment` (the base skeleton's attachment for `fromSlot`) in each of `slots`.
    void ShowSymbol(const std::string& fromSlot, const std::string& attachment, std::initializer_list<std::string> slots);
    engine::Routine TotemFall();

    bool _ready = false;
    engine::Handle<engine::Collider2D> _collider;
    bool _enabledColliders = false;
    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
};

} // namespace InteractableObjects::Location7
