#pragma once
// Plays a body's sounds on the start of its skeletal animations: an animation whose name contains
// ScenePrefix and is also a sound name of the helper plays that sound once. With AddClips the clips
// of Clips are added to the helper's clip map under their own names, those for which the skeleton
// has an animation of the same name; the others are reported and dropped.

#include <memory>
#include <string>

#include "core/audio/AnimationStartListener.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/reflect/List.h"

class SoundHelperObject;

namespace engine
{
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

class PlayerSounds : public engine::Behaviour
{
    ENGINE_CLASS(PlayerSounds, engine::Behaviour)

public:
    std::string ScenePrefix;
    // When not set, the helper on this object.
    engine::Handle<SoundHelperObject> soundHelper;
    engine::List<std::shared_ptr<engine::AudioClip>> Clips;
    engine::Handle<engine::SkeletonAnimation> Animator;
    bool AddClips = false;

    void AddClips2SoundHelper();

    void Start() override;
    void OnDestroy() override;

private:
    void OnAnimationStart(engine::TrackEntry* entry);

    AnimationStartListener _listener;
};
