#pragma once
// A bug on a gear that runs away on a tap and comes back before it can be tapped again.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class GearBug : public InteractableObjectMini
{
    ENGINE_CLASS(GearBug, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    bool _animating = false;
};

} // namespace Location1_
