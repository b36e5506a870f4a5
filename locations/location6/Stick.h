#pragma once
// A seat marker of the bridge: where a stick of its bank is seated.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

namespace location6
{

class Stick : public engine::Behaviour
{
    ENGINE_CLASS(Stick, engine::Behaviour)

public:
    engine::Handle<engine::Transform> Main;
    engine::Handle<engine::Transform> Left;
    engine::Handle<engine::Transform> Right;
};

} // namespace location6
