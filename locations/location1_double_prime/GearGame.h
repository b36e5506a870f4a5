#pragma once
// A gear minigame panel: gears are dragged onto the board until one meshing chain from the driving
// gear turns every gear.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

class SoundHelperObject;
namespace engine
{
class Animator;
}

namespace location1pp
{

class Gear;
class GearBoard;

class GearGame : public engine::Behaviour
{
    ENGINE_CLASS(GearGame, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnDropped();
    void ResetProcessed();
    Gear* FindClosestUnprocessedGear(const Gear* gear) const;
    void Close(bool solved);
    // Distance between two gears' anchored positions.
    static float Distance(const Gear* a, const Gear* b);

    engine::Handle<engine::Animator> AnimatorMove;
    int ToStartFrom = 0;
    engine::Handle<location1pp::GearBoard> GearBoard;
    engine::Array<engine::Handle<Gear>> Gears;
    engine::Handle<SoundHelperObject> soundHelper;

private:
    void Chain(Gear* from);
    engine::Routine ExitRoutine(bool solved);

    bool _exit = false;
};

} // namespace location1pp
