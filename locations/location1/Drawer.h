#pragma once
// A drawer with a fly inside: once the leaves are open, a tap opens it and sends its fly off at
// once (the player does not walk).

#include <memory>

#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

namespace engine
{
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace location1
{

class FlyDriver;
class LeavesMachine;

class Drawer : public InteractableObject
{
    ENGINE_CLASS(Drawer, InteractableObject)

public:
    void OnMouseOn() override;
    void OnMouseClick() override;

    engine::Handle<location1::LeavesMachine> LeavesMachine;
    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    std::shared_ptr<engine::Sprite> DrawerOpenedSprite;
    engine::Handle<FlyDriver> ConnectedDriver;

private:
    bool _opened = false;
};

} // namespace location1
