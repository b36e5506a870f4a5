#pragma once
// Location 6's saved holder of the bug lock's collected flag.

#include "engine/object/Behaviour.h"

class SaveHelper42 : public engine::Behaviour
{
    ENGINE_CLASS(SaveHelper42, engine::Behaviour)

public:
    bool LockCollected = false;
};
