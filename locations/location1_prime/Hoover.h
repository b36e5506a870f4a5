#pragma once
// The suction pipe the player hangs on: once the snail sings in tune it sucks the chick in.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace Location1_
{

class Mechanism;
class Snail;

class Hoover : public InteractableObject
{
    ENGINE_CLASS(Hoover, InteractableObject)

public:
    void Start() override;
    void OnUse() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<::Location1_::Snail> Snail;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<::Location1_::Mechanism> Mechanism;

private:
    void DisableCollider();

    bool _done = false;
};

} // namespace Location1_
