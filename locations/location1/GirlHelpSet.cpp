/*
 * Each time its object is enabled, makes the player a child of the Muchocopter's
 * PlaceForPlayerCharacter, and does nothing if the copter, the player or the place is missing.
 */
#include "locations/location1/GirlHelpSet.h"

#include "core/character/PlayerCharacter.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "locations/location1/Muchocopter.h"

namespace location1
{

ENGINE_DEFINE_CLASS(GirlHelpSet, "InteractableObjects.Location1.GirlHelpSet") {}

void GirlHelpSet::OnEnable()
{
    // Searched for on each enable, so no reference has to be kept.
    auto* copter = engine::FindObjectOfType<Muchocopter>();
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (copter && p && copter->PlaceForPlayerCharacter.Get())
        p->GetTransform()->SetParent(copter->PlaceForPlayerCharacter.Get(), true);
}

} // namespace location1
