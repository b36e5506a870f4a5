#pragma once
// Swaps the main ambience for a local one while its object is active: at its start the main
// camera's sound helper fades every relative volume to silence while this object's helper starts
// its loops and fades them in to `volume`; when the object is disabled the main ambience fades back
// to the factors it had. It acts once in its life. The main helper's fades run on the camera's
// object, so they complete while this object is being switched off.

#include <string>

#include "engine/collections/OrderedDictionary.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class SoundHelperObject;

class SwitchSound : public engine::Behaviour
{
    ENGINE_CLASS(SwitchSound, engine::Behaviour)

public:
    float volume = 0.7f;

    void Start() override;
    void OnDisable() override;

private:
    engine::Handle<SoundHelperObject> soundHelperMain;
    engine::Handle<SoundHelperObject> soundHelper;
    engine::OrderedDictionary<std::string, float> mainvalues;
};
