#pragma once
// Times the stone-crush sound: two seconds after the crush object first runs.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;

namespace location4
{

class StoneCrushDelay : public engine::Behaviour
{
    ENGINE_CLASS(StoneCrushDelay, engine::Behaviour)

public:
    void Start() override;

    engine::Handle<SoundHelperObject> SoundHelper;

private:
    engine::Routine Delay();
};

} // namespace location4
