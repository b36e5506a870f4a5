#pragma once
// Darkens the scene and blocks taps from the moment the HUD's inventory button shows until the
// inventory panel is opened.

#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"

class Darkener;

namespace location1
{

class InventoryDarkenerHelp : public engine::Behaviour
{
    ENGINE_CLASS(InventoryDarkenerHelp, engine::Behaviour)

public:
    void Start() override;
    engine::Routine Wait();

    engine::Handle<::Darkener> Darkener;
    engine::Handle<engine::GameObject> Inventory;
    engine::Handle<engine::GameObject> InventoryButton;
};

} // namespace location1
