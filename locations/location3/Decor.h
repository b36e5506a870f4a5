#pragma once
// A decoration on the opened stage that plays its next little scene at a click.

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

class SceneGardins;

class Decor : public InteractableObject
{
    ENGINE_CLASS(Decor, InteractableObject)

public:
    void Start() override;
    void OnMouseOn() override {}
    void OnMouseClick() override;
    int CurrentIndex() const { return _currentIndex; }

    engine::Handle<SceneGardins> Gardins;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    int _currentIndex = 0;
    SkeletonListener _completion;
};

} // namespace InteractableObjects::Location3
