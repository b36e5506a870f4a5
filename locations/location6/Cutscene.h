#pragma once
// The forest's intro: a fresh start plays the player's "intro1" while the location autosaves, then
// sets the two dragonflies flying; a load of a later save only sets them flying.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class TrackEntry;
}

namespace location6
{

class Dragonfly;

class Cutscene : public engine::Behaviour
{
    ENGINE_CLASS(Cutscene, engine::Behaviour)

public:
    void Awake() override;
    void Start() override;

    engine::Handle<Dragonfly> Fly1;
    engine::Handle<Dragonfly> Fly2;
    // The intro is still to be played; cleared at its end.
    bool Play = true;

private:
    engine::Routine IntroSequence();
    void PlacePlayer(float dx);
    bool OnIntroComplete(engine::TrackEntry* entry);
    void SetFlying();

    // Where the scene puts the player, read before a restore moves it: a restored checkpoint of the
    // intro holds the player already shifted, and shifting it again would leave it off its spot.
    engine::Vector3 _playerStart;
    bool _playerStartKnown = false;
};

} // namespace location6
