#pragma once
// The ship's captain: idles at random, moves with the ship, talks when tapped.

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

class Commander : public InteractableObject
{
    ENGINE_CLASS(Commander, InteractableObject)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnMouseOn() override {}

    void Move();
    // Called for each of the first three landed pirates; nothing to show.
    void Yohoho() {}

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::GameObject> BubbleBig;
    engine::Handle<engine::SkeletonAnimation> Animator;

private:
    void OnComplete(engine::TrackEntry* entry);
    void RandomIdle();
};

} // namespace location4
