#pragma once
// The tap area of the shooting mode: every tap fires the gun; the player never walks.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace location1pp
{

class RadioGun;

class ShootHelper : public InteractableObject
{
    ENGINE_CLASS(ShootHelper, InteractableObject)

public:
    void OnMouseClick() override;
    void PointerCursor() override {}

    engine::Handle<location1pp::RadioGun> RadioGun;
};

} // namespace location1pp
