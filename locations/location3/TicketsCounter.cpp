/*
 * Keeps a running ticket count and turns each step of it into changes of the interface. AddTicket
 * is the one place here that raises the count, so its callers must call it once per ticket.
 */
#include "locations/location3/TicketsCounter.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location3/Location3Calls.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(TicketsCounter, "InteractableObjects.Location3.TicketsCounter")
{
    builder.Field("UIToActivateOnCompletionRedLineLeft1", &TicketsCounter::UIToActivateOnCompletionRedLineLeft1).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineRight1", &TicketsCounter::UIToActivateOnCompletionRedLineRight1).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineLeft2", &TicketsCounter::UIToActivateOnCompletionRedLineLeft2).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineRight2", &TicketsCounter::UIToActivateOnCompletionRedLineRight2).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineLeft3", &TicketsCounter::UIToActivateOnCompletionRedLineLeft3).DontSave();
    builder.Field("UIToActivateOnCompletionRedLineRight3", &TicketsCounter::UIToActivateOnCompletionRedLineRight3).DontSave();
    builder.Field("UIToActivateOnCompletion", &TicketsCounter::UIToActivateOnCompletion).DontSave();
    builder.Field("UIToDeactivateOnCompletion", &TicketsCounter::UIToDeactivateOnCompletion).DontSave();
    // Registered without DontSave, unlike the interface handles above, so the progress belongs to
    // the saved state while the handles do not.
    builder.Private("_count", &TicketsCounter::_count);
}

void TicketsCounter::AddTicket()
{
    // The switch works on the value before the increment: for the third ticket old is 2 and _count
    // becomes 3, which picks the completion case. A fourth call would land in default and change
    // no lines, yet still send the message below.
    const int old = _count++;
    switch (old)
    {
    case 0:
        SetActive(UIToActivateOnCompletionRedLineLeft1.Get(), true);
        SetActive(UIToActivateOnCompletionRedLineRight1.Get(), true);
        break;
    case 1:
        SetActive(UIToActivateOnCompletionRedLineLeft2.Get(), true);
        SetActive(UIToActivateOnCompletionRedLineRight2.Get(), true);
        break;
    case 2:
        SetActive(UIToActivateOnCompletionRedLineLeft3.Get(), true);
        SetActive(UIToActivateOnCompletionRedLineRight3.Get(), true);
        SetActive(UIToActivateOnCompletion.Get(), true);
        SetActive(UIToDeactivateOnCompletion.Get(), false);
        break;
    default:
        break;
    }
    // The hint window may not exist, in which case the count and lines still change.
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
}

} // namespace InteractableObjects::Location3
