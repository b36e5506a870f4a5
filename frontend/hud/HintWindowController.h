#pragma once
// The hint window behind the HUD's hint button: its Journal, Collection and Minigame tabs.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class HintWindowController : public engine::Behaviour
{
    ENGINE_CLASS(HintWindowController, engine::Behaviour)

public:
    // The active controller of the open scenes, cached until it is destroyed; null when none.
    static HintWindowController* Instance();

    void OnDestroy() override;

    // Selects the Journal tab; with `force` false a Journal page that is open already is left alone.
    void OnJournal(bool force);

    engine::Handle<engine::GameObject> Journal;
};
