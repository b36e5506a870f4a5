#pragma once
// A bag by the puppet theatre's stage: only the cube head pulls it down, which opens the curtains a
// step.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Stage;

class Bag : public InteractableObject
{
    ENGINE_CLASS(Bag, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnMouseClick() override;

    // How long input stays blocked after the pull, by bag.
    static float ReleaseDelay(int trackIndex);

    engine::Handle<::InteractableObjects::Location3::Stage> Stage;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> BagAnimator;
    std::string Animation;
    std::string PlayerAnimation;
    int TrackIndex = 0;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool ChangeRotation = false;

private:
    engine::Routine Release();
    void Landed();

    bool _drop = false;
    SkeletonListener _body;
};

} // namespace InteractableObjects::Location3
