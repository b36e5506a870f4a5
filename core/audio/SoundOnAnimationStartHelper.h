#pragma once
// Plays a sound when a skeletal animation starts: the animation's name, looked up in
// AnimationToSoundDictionary, gives the sound name that SoundHelper plays once.

#include "core/audio/AnimationStartListener.h"
#include "engine/collections/StringStringDictionary.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class SoundHelperObject;

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

class SoundOnAnimationStartHelper : public engine::Behaviour
{
    ENGINE_CLASS(SoundOnAnimationStartHelper, engine::Behaviour)

public:
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::StringStringDictionary AnimationToSoundDictionary;
    engine::Handle<SoundHelperObject> SoundHelper;

    void Start() override;
    void OnDestroy() override;

private:
    void OnAnimationStart(engine::TrackEntry* entry);

    AnimationStartListener _listener;
};
