/*
 * Sends the player to press the button when its colour differs from the machine's current one,
 * then passes the colour on through SetColor, which starts the press and changes the machine's
 * key.
 */
#include "locations/location2/MoleHoleButton.h"

#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/MoleHole.h"
#include "locations/location2/Players.h"

namespace location2
{

ENGINE_DEFINE_CLASS(MoleHoleButton, "InteractableObjects.Location2.MoleHoleButton")
{
    builder.Field("Red", &MoleHoleButton::Red);
    builder.Field("MoleHole", &MoleHoleButton::MoleHole).DontSave();
}

void MoleHoleButton::OnMouseClick()
{
    // The colour already chosen makes no walk.
    const location2::MoleHole* hole = MoleHole.Get();
    // A missing machine also leaves the button inactive.
    Active = hole && Red != hole->CurrentMoleType.Red;
    InteractableObject::OnMouseClick();
}

void MoleHoleButton::OnUse()
{
    BroadcastToPlayer(Red ? "molemech_red" : "molemech_blue");
    // SetColor tests the machine's own Active flag, which is separate from this button's.
    if (location2::MoleHole* hole = MoleHole.Get())
        hole->SetColor(Red);
}

} // namespace location2
