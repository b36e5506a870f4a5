#pragma once
// The house's intro, timed by hand: the door, the grandfather, the target, the mole machine's parts
// and the heroine arriving play one after another while the player waits far outside the view in
// the cutscene state; meanwhile the location's first autosave is written. A checkpoint taken after
// the intro shows the end pose at once.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace location2
{

class Location2IntroCutscene : public engine::Behaviour
{
    ENGINE_CLASS(Location2IntroCutscene, engine::Behaviour)

public:
    static constexpr const char* _end_pose = "Location_2-1 - 2-cut_scene_intro - muchocopter_bg";

    void Start() override;

    bool Finished() const { return _finish; }

    engine::Handle<engine::GameObject> ToEnable;
    engine::Handle<engine::GameObject> ToDisable;
    engine::Handle<engine::Transform> PlayerPos;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::SkeletonAnimation> IntroGirl1;
    engine::Handle<engine::SkeletonAnimation> IntroGirl2;
    engine::Handle<engine::SkeletonAnimation> IntroDed;
    engine::Handle<engine::SkeletonAnimation> IntroDoor;
    engine::Handle<engine::SkeletonAnimation> IntroSelector;
    engine::Handle<engine::SkeletonAnimation> IntroMole;
    engine::Handle<engine::SkeletonAnimation> IntroTube;
    engine::Handle<engine::SkeletonAnimation> IntroTarget;
    engine::Handle<engine::GameObject> BubbleGO;

private:
    engine::Routine Wait();
    engine::Routine noTimelinaCor();
    engine::Routine IntroSoundJuncle();
    void CheckoutSave();
    void PlacePlayer();

    bool _finish = false;
};

} // namespace location2
