#pragma once
// The magpie of the past: it takes every dropped item for a look, keeps only the medallion and
// gives its own item for it.

#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class Magpie : public InteractableObject
{
    ENGINE_CLASS(Magpie, InteractableObject)

public:
    void Start() override;
    void OnEnable() override { Usable = true; }
    void Update() override;
    void OnMouseClick() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    float RandomlyActivateMin = 5.0f;
    float RandomlyActivateMax = 10.0f;
    InventoryObjectRef ToAdd;

    bool HasMedalion() const { return _hasMedalion; }

private:
    void PlayWithSound(const char* animation, bool loop, const char* sound);
    void RestartWait();
    void OnComplete(engine::TrackEntry* entry);
    engine::Routine MedalionAnim();

    float _t = 0.0f;
    bool _RandomlyActivate = false;
    float _RandomlyActivateTime = 0.0f;
    bool _hasMedalion = false;
};

} // namespace location4
