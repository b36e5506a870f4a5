/*
 * Gates the click on GotEnergy and opens the dial panel on use.
 */
#include "locations/location1/BubbleMachine.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace location1
{

ENGINE_DEFINE_CLASS(BubbleMachine, "InteractableObjects.Location1.BubbleMachine")
{
    builder.Field("GotEnergy", &BubbleMachine::GotEnergy);
    builder.Field("PuzzleObject", &BubbleMachine::PuzzleObject);
}

void BubbleMachine::OnMouseClick()
{
    // Written on each click before the base handler runs, so GotEnergy overrides whatever Active
    // held.
    Active = GotEnergy;
    InteractableObject::OnMouseClick();
}

void BubbleMachine::OnUse()
{
    if (engine::GameObject* panel = PuzzleObject.Get())
        panel->SetActive(true);
    InteractableObject::OnUse();
}

} // namespace location1
