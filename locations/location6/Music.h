#pragma once
// The music box: off until tapped, then on for good, with its two wheels free to turn.

#include "core/interaction/InteractableObjectMini.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

namespace location6
{

class BoneRotator;

class Music : public InteractableObjectMini
{
    ENGINE_CLASS(Music, InteractableObjectMini)

public:
    void Start() override;
    void OnMouseClick() override;

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::Array<engine::Handle<BoneRotator>> ToEnable;

private:
    bool OnComplete(engine::TrackEntry* entry);
    void SwitchedOn(bool noMix);

    bool _clicked = false;
};

} // namespace location6
