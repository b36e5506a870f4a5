#pragma once
// A designer-configured tap reaction: each accepted tap plays the next of its animations (and
// sound); it may also tap itself at random intervals.

#include <string>

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
struct SkeletonEvent;
class TrackEntry;
} // namespace engine

namespace location1
{

class OnClickAnimations : public InteractableObjectMini
{
    ENGINE_CLASS(OnClickAnimations, InteractableObjectMini)

public:
    void Start() override;
    void Update() override;
    void OnMouseClick() override;
    void OnComplete(engine::TrackEntry* entry);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Array<std::string> Animations;
    bool RandomlyActivate = false;
    float RandomlyActivateTime = 0.0f;
    float RandomlyActivateDelta = 0.0f;
    engine::Array<std::string> Sounds;
    bool NeedsIdle = false;
    std::string IdleAnimation;

private:
    int _currAnim = 0;
    float _t = 0.0f;
    float _nextT = 0.0f;
};

} // namespace location1
