#pragma once
// Location 6's saved holder of the umbrella's progress, and the list of the location's logs.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace location6
{

class Log;

class SaveHelper62 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper62, engine::Behaviour)

public:
    void Start() override;

    bool Dropped = false;
    bool Taken = false;
    engine::Array<engine::Handle<location6::Log>> Logs;
};

} // namespace location6
