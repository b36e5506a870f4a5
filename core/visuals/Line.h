#pragma once
// Two points a designer places for tools; nothing happens at run time.

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"

class Line : public engine::Behaviour
{
    ENGINE_CLASS(Line, engine::Behaviour)

public:
    engine::Vector3 p0;
    engine::Vector3 p1;
};
