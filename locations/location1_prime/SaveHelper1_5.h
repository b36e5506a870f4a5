#pragma once
// The flower monster's saved flags: the flower has been covered, the monster may be clicked.

#include "engine/object/Behaviour.h"

namespace Location1_
{

class SaveHelper1_5 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper1_5, engine::Behaviour)

public:
    bool MonsterSolved = false;
    bool MonsterActive = false;
};

} // namespace Location1_
