#pragma once
// The large tap area of the flower's shooting mode: every tap goes to the flower.

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Collider2D;
}

namespace location6
{

class ShootingFlower;

class CursorChanger : public InteractableObject
{
    ENGINE_CLASS(CursorChanger, InteractableObject)

public:
    void OnMouseOn() override {}
    void OnMouseClick() override;

    engine::Handle<engine::Collider2D> Collider;
    engine::Handle<location6::ShootingFlower> ShootingFlower;
};

} // namespace location6
