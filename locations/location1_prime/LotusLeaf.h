#pragma once
// A lotus leaf of the flower: the frog eats it when a fly lands on it.

#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

namespace engine
{
class Collider2D;
}

namespace Location1_
{

class Frog;

class LotusLeaf : public engine::Behaviour
{
    ENGINE_CLASS(LotusLeaf, engine::Behaviour)

public:
    void OnInteract();

    engine::Array<engine::Handle<engine::Collider2D>> CollidersToEnable;
    engine::Handle<::Location1_::Frog> Frog;
    bool Interacted = false;
    int index = 1;
    std::string AnimationName;
};

} // namespace Location1_
