#pragma once
// The mask: worn by the girl (shown on both skeletons, kept across scenes by the location's saved
// flag), only tried on by the cube head.

#include "core/effects/Effect.h"
#include "core/effects/MaskSaveState.h"
#include "engine/event/Event.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class AnimationState;
class SkeletonComponent;
} // namespace engine
class PlayerShell;

class MaskEffect : public Effect
{
    ENGINE_CLASS(MaskEffect, Effect)

public:
    MaskEffect() { TypeOfEffect = ::EffectType::Mask; }

    // The location's holder of the mask's parts and flag (found in the open scenes when not set).
    engine::Handle<engine::Component> SaveHelper;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnAdded() override;
    void OnAddedInstantly() override;
    void End() override;

    // Shows or hides the mask's parts on both skeletons.
    void SetMaskState(bool on);

private:
    MaskSaveState* State() const;
    bool PoolHasEffects() const;
    engine::Routine TryOn();
    // Listens once on the current body's skeleton: a completion on track 0, or the named event.
    // Drops the previous one-shot listener; the current body's skeleton state, or null.
    engine::AnimationState* ListenOnce(bool events);
    void ListenForCompletion();
    void ListenForEvent(const std::string& name, bool show);
    void Unlisten(uint64_t& token, engine::Handle<engine::SkeletonComponent>& on, bool events);

    engine::Handle<PlayerShell> _girl;
    engine::Handle<PlayerShell> _cube;
    uint64_t _puffGirl = 0;
    uint64_t _puffCube = 0;
    uint64_t _timelineToken = 0;
    engine::Handle<engine::SkeletonComponent> _timelineOn;
    uint64_t _onceToken = 0;
    engine::Handle<engine::SkeletonComponent> _onceOn;
    bool _onceIsEvent = false;
};
