#pragma once
// The house's saved record: the current and the previous room, and where the loose board lies.

#include "engine/object/Behaviour.h"

namespace location2
{

class SaveHelper21 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper21, engine::Behaviour)

public:
    // 0 at its first place, k on the board place with index k - 1.
    int BoardParentIndex = 0;
    // -1: no switch has happened yet.
    int CurrentRoom = -1;
    int LastRoom = -1;
};

} // namespace location2
