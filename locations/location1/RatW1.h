#pragma once
// A rat pulled down by one tap and up again by the next; coming back up unlocks its achievement.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location1
{

class RatW1 : public InteractableObjectMini
{
    ENGINE_CLASS(RatW1, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);
    void OnEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;

private:
    int _currState = 0;
};

} // namespace location1
