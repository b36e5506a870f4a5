#pragma once
// Flexy's companion: its walking sound and the colliders switched off once Flexy is collected.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"

class SoundHelperObject;
namespace engine
{
class Collider2D;
}

namespace InteractableObjects::Location3
{

class FlexyHelper : public engine::Behaviour
{
    ENGINE_CLASS(FlexyHelper, engine::Behaviour)

public:
    FlexyHelper();
    void Start() override;
    void Disable();

    bool Collected = false;
    engine::Array<engine::Handle<engine::Collider2D>> ToDisable;
    engine::Handle<SoundHelperObject> SoundHelper;
};

} // namespace InteractableObjects::Location3
