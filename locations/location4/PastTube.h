#pragma once
// The broken tube of the past: mending it brings the egg and the magpie.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location4
{

class SaveHelperTime;

class PastTube : public InteractableObject
{
    ENGINE_CLASS(PastTube, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::GameObject> Egg;
    engine::Handle<engine::GameObject> Magpie;
    engine::Handle<SaveHelperTime> SaveH1;
    engine::Handle<SaveHelperTime> SaveH2;
    bool Fixed = false;
};

} // namespace location4
