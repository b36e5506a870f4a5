#pragma once
// The oil tap's rope: pulling it fills the jar standing under the tap to the brim.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class HandObjectPlaceLightup;
class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location1pp
{

class Jar;

class Rope : public InteractableObject
{
    ENGINE_CLASS(Rope, InteractableObject)

public:
    void Start() override;
    void OnUse() override;

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> OilAnimator;
    engine::Handle<location1pp::Jar> Jar;
    engine::Handle<location1pp::Jar> BigJar;
    engine::Handle<HandObjectPlaceLightup> CorrentPlace;

private:
    engine::Routine Pull();
};

} // namespace location1pp
