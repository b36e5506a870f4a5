#pragma once
// Swaps loops when the screen exit on its object has moved the player to the next screen: stops
// SoundDisable, then starts SoundEnable (an empty name means none).

#include <string>

#include "engine/event/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class SoundHelperObject;
class ToWindowMoveBase;

class SoundChanger : public engine::Behaviour
{
    ENGINE_CLASS(SoundChanger, engine::Behaviour)

public:
    engine::Handle<SoundHelperObject> SoundHelper;
    std::string SoundDisable;
    std::string SoundEnable;

    void OnSwitched();

    void Start() override;
    void OnDestroy() override;

private:
    // The exit whose switch notice this listens to, and the event it added its handler to.
    engine::Handle<ToWindowMoveBase> _exit;
    engine::Event<>* _switched = nullptr;
    engine::Event<>::Token _token = 0;
};
