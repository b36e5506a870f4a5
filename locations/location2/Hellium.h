#pragma once
// The helium balloon: given the "Whistle", it lets the cube take the whistle effect; the mirror's
// reflection knocks it down.

#include "core/interaction/InteractableObject.h"
#include "engine/routine/Routine.h"

class Effect;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location2
{

class Hellium : public InteractableObject
{
    ENGINE_CLASS(Hellium, InteractableObject)

public:
    static constexpr const char* kWhistle = "Whistle";

    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;
    bool OnDropObject(InventoryObjectRef obj) override;
    void OnDropReached(InventoryObjectRef obj) override;

    void Break();
    void LoadBreak();
    void SoundEnable(bool enable);
    bool Activated() const { return _activated; }

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<::Effect> EffectToAdd;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine SwitchIdleSound();
    engine::Routine CubeWhistleSound();
    void OnComplete(engine::TrackEntry* entry);
    void PlayIdle();
    const char* IdleSound() const { return _activated ? "idle_with_whistle" : "idle_without_whistle"; }

    bool _activated = false;
    bool _dropping = false;
};

} // namespace location2
