#pragma once
// The pump's bulb row: it crackles while shown.

#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

class SoundHelperObject;

namespace location2
{

class LightBulbs : public engine::Behaviour
{
    ENGINE_CLASS(LightBulbs, engine::Behaviour)

public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Handle<SoundHelperObject> SoundHelper;
};

} // namespace location2
