#pragma once
// The interface list of the three dry tickets: each ticket that reaches the player strikes the next
// line through, the third swaps in the completion objects, and every ticket signals the journal.

#include "engine/object/HandleType.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Handle.h"

namespace engine
{
class GameObject;
}

namespace InteractableObjects::Location3
{

class TicketsCounter : public engine::Behaviour
{
    ENGINE_CLASS(TicketsCounter, engine::Behaviour)

public:
    void AddTicket();

    engine::Handle<engine::GameObject> UIToActivateOnCompletionRedLineLeft1;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionRedLineRight1;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionRedLineLeft2;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionRedLineRight2;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionRedLineLeft3;
    engine::Handle<engine::GameObject> UIToActivateOnCompletionRedLineRight3;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;

    int Count() const { return _count; }

private:
    int _count = 0;
};

} // namespace InteractableObjects::Location3
