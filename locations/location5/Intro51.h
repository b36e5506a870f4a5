#pragma once
// The first start of the mountain: the moles and the hero's double play the intro while the real
// player stands aside, the chief runs off, and the player gets control back. The intro also
// autosaves the location one frame in, while Play still says that it has to play.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location5
{

class Chief;

class Intro51 : public engine::Behaviour
{
    ENGINE_CLASS(Intro51, engine::Behaviour)

public:
    void Awake() override;
    void Start() override;

    engine::Handle<Location5::Chief> Chief;
    engine::Handle<engine::SkeletonAnimation> Mole1;
    engine::Handle<engine::SkeletonAnimation> Mole2;
    engine::Handle<engine::SkeletonAnimation> Mole3;
    engine::Handle<engine::SkeletonAnimation> Fake;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool Play = true;

private:
    engine::Routine IntroRoutine();
    void ShiftMoles(float dx);
    // Where the scene starts the player, noted before a restore moves it: the intro puts the player
    // aside from there, so a restore that replays the intro does not push it further each time.
    engine::Vector3 _playerStart;
    bool _playerStartKnown = false;
};

} // namespace InteractableObjects::Location5
