/*
 * Ties the prop's availability to the player's state at the moment of the click, then plays the
 * girl's animation on use.
 */
#include "locations/location1/Atlases.h"

#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "engine/reflect/ClassBuilder.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Atlases, "InteractableObjects.Location1.Atlases") {}

void Atlases::OnMouseClick()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // Recomputed before the base handler runs, so a busy or absent player leaves the prop inactive
    // for that click.
    Active = p && p->CurrentStateID() == StateID::PlayerIdle;
    InteractableObject::OnMouseClick();
}

void Atlases::OnUse()
{
    InteractableObject::OnUse();
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    p->SetTransition(Transition::PlayerAnimating);
    if (GirlShell* girl = p->GirlShell.Get())
        girl->HandleAnimationCall("thinking", false, 0.0f);
}

} // namespace location1
