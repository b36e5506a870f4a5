#pragma once
// The stalagmite of the past: drilling it away clears the stones of the present and the future
// and opens two ways on.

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

class Stalagmite : public InteractableObject
{
    ENGINE_CLASS(Stalagmite, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::GameObject> StoneFromPresent;
    engine::Handle<engine::GameObject> StoneFromFuture;
    engine::Handle<engine::GameObject> GoToWindow2;
    engine::Handle<engine::GameObject> GoToWindow3;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> AnimatorSt;
    engine::Handle<SaveHelperTime> SaveH1;
    engine::Handle<SaveHelperTime> SaveH2;

    bool Broken() const { return _broken; }

private:
    void ClearTheWay();

    bool _broken = false;
};

} // namespace location4
