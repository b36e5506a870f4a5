/*
 * Forwards each tap on its area to HandleClick of the linked flower and keeps no state, so what a
 * tap does is decided there; without a flower it does nothing.
 */
#include "locations/location6/CursorChanger.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "locations/location6/ShootingFlower.h"

namespace location6
{

ENGINE_DEFINE_CLASS(CursorChanger, "InteractableObjects.Location6.CursorChanger")
{
    builder.Field("Collider", &CursorChanger::Collider).DontSave();
    builder.Field("ShootingFlower", &CursorChanger::ShootingFlower).DontSave();
}

void CursorChanger::OnMouseClick()
{
    if (location6::ShootingFlower* f = ShootingFlower.Get())
        f->HandleClick();
}

} // namespace location6
