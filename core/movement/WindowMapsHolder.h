#pragma once
// The walk maps of a screen, as designer data.

#include "core/movement/VerticeMovementMap.h"

class WindowMapsHolder : public engine::Behaviour
{
    ENGINE_CLASS(WindowMapsHolder, engine::Behaviour)

public:
    engine::Array<engine::Handle<VerticeMovementMap>> Maps;
};
