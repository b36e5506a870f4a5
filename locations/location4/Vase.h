#pragma once
// The vase with the crystal flower: touched once, the flower vanishes for good.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location4
{

class Vase : public InteractableObject
{
    ENGINE_CLASS(Vase, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;

    bool FlowerCollected() const { return _flowerCollected; }

private:
    engine::Routine Touch();
    void OnComplete(engine::TrackEntry* entry);

    bool _flowerCollected = false;
    uint64_t _listening = 0;
};

} // namespace location4
