#pragma once
// The first such object is kept across scene loads, with everything under it; copies placed in
// later scenes remove their own objects in their first frame.

#include "engine/object/Behaviour.h"

class Destroyer : public engine::Behaviour
{
    ENGINE_CLASS(Destroyer, engine::Behaviour)

public:
    static Destroyer* Instance();
    void Start() override;
};
