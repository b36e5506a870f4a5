#pragma once
// The arrival: the player is parked off screen while the intro sequence plays, a bubble shows at
// 9.083 s, the location autosaves, and the bloodworm is laid to rest when the sequence ends.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
namespace engine
{
class PlayableDirector;
class SkeletonAnimation;
} // namespace engine

namespace location4
{

class Location4Intro : public engine::Behaviour
{
    ENGINE_CLASS(Location4Intro, engine::Behaviour)

public:
    void Awake() override;
    void Start() override;

    engine::Handle<SoundHelperObject> soundHelper;
    engine::Handle<engine::PlayableDirector> Director;
    engine::Handle<engine::GameObject> Bubble;
    bool PlayOnStart = true;
    float Delay = 1.0f;
    engine::Handle<engine::SkeletonAnimation> BloodwormAnim;

private:
    static void Park();
    engine::Routine Starter();
    engine::Routine Trigger();
};

} // namespace location4
