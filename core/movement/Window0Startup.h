#pragma once
// Plays a location's opening cutscene on its first screen, once: a restored Started skips it.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/routine/Routine.h"

namespace engine
{
class PlayableDirector;
}
class SoundHelperObject;

class Window0Startup : public engine::Behaviour
{
    ENGINE_CLASS(Window0Startup, engine::Behaviour)

public:
    engine::Handle<engine::PlayableDirector> Director;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool Started = false;

    void Start() override;

private:
    engine::Routine PlayOpening();
};
