/*
 * Ties the dial's collider and hand sprites to this component's enable and disable callbacks,
 * while the ClockHandles object itself stays active.
 */
#include "locations/location4/ClocksController.h"

#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "locations/location4/ClockHandles.h"

namespace location4
{

ENGINE_DEFINE_CLASS(ClocksController, "InteractableObjects.Location4.ClocksController")
{
    builder.Field("Clocks", &ClocksController::Clocks).DontSave();
    builder.Field("NewPos", &ClocksController::NewPos).DontSave();
}

void ClocksController::OnEnable()
{
    if (ClockHandles* c = Clocks.Get())
        c->SetState(false);
}

void ClocksController::OnDisable()
{
    if (ClockHandles* c = Clocks.Get())
    {
        c->SetState(true);
        // NewPos is a world position and holds until the next travel places the dial by the camera
        // again.
        c->ResetPos(NewPos);
    }
}

} // namespace location4
