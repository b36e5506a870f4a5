#pragma once
// Brings up this screen's background track and fades every other one out, each time it is enabled.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace location4
{

class MusicVolume : public engine::Behaviour
{
    ENGINE_CLASS(MusicVolume, engine::Behaviour)

public:
    void OnEnable() override;

    engine::Handle<SoundHelperObject> soundHelper;
    std::string BgMusic;
};

} // namespace location4
