#pragma once
// Watches the row of singers: when all sing the same song it announces it to its listeners (the
// cow and the altar), remembers that the song was heard and, once all three were, unlocks the
// music achievement (again at every later agreement).

#include <string>

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/routine/Routine.h"

namespace InteractableObjects::Location5
{

class Singer;

class SingersProcess : public engine::Behaviour
{
    ENGINE_CLASS(SingersProcess, engine::Behaviour)

public:
    void Start() override;
    // Evaluates the row and raises OnStateChanged.
    void OnSingerState();

    engine::Array<engine::Handle<Singer>> Singers;
    // [0] and [4]: the silent idles; [1..3]: the songs' animations and looping sounds.
    engine::Array<std::string> Animations;
    // (all agree, song 1..3 or 0).
    engine::Event<bool, int> OnStateChanged;

    // The name at `index` of Animations ("" when the table is short).
    std::string AnimationAt(int index) const;

private:
    engine::Routine AnnounceRestoredRow();

    engine::Array<bool> _statesCheck;
};

} // namespace InteractableObjects::Location5
