#pragma once
// The last location's opening: the player's and the boss's intro animations start together, an
// event of the player's animation reveals the location, and the end of it frees the input and
// opens a bubble. The shared intro autosave runs beside it while Play still says to play.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace location1pp
{

class EvilGuy;

class IntroCutscene : public engine::Behaviour
{
    ENGINE_CLASS(IntroCutscene, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<location1pp::EvilGuy> Evil;
    engine::Handle<engine::GameObject> ToActivate;
    engine::Handle<engine::GameObject> Bubble;
    engine::Vector3 PlayerStart;
    bool Play = true;

private:
    engine::Routine CutsceneRoutine();
};

} // namespace location1pp
