/*
 * Opens once, when tapped with all leaves open, and passes that tap on to the fly inside.
 * `_opened` is the latch that then stops both hover and taps.
 */
#include "locations/location1/Drawer.h"

#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/location1/FlyDriver.h"
#include "locations/location1/LeavesMachine.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Drawer, "InteractableObjects.Location1.Drawer")
{
    builder.Field("LeavesMachine", &Drawer::LeavesMachine);
    builder.Field("SpriteRenderer", &Drawer::SpriteRenderer);
    builder.Field("DrawerOpenedSprite", &Drawer::DrawerOpenedSprite).DontSave();
    builder.Field("ConnectedDriver", &Drawer::ConnectedDriver);
    builder.Private("_opened", &Drawer::_opened);
}

void Drawer::OnMouseOn()
{
    if (!_opened)
        InteractableObject::OnMouseOn();
}

void Drawer::OnMouseClick()
{
    if (_opened)
        return;
    // Worked out afresh at each tap, so an early tap costs nothing; no machine counts as leaves
    // not open.
    Active = LeavesMachine.Get() && LeavesMachine->AllLeavesOpened;
    if (!Active)
        return;
    if (engine::SpriteRenderer* r = SpriteRenderer.Get())
        r->SetSprite(DrawerOpenedSprite);
    _opened = true;
    if (FlyDriver* fly = ConnectedDriver.Get())
    {
        // Active goes in before the tap, or the fly would just play its click reply instead of
        // taking off.
        fly->GetGameObject()->SetActive(true);
        fly->Active = true;
        fly->OnMouseClick();
    }
}

} // namespace location1
