#pragma once
// The market's exit: while the trader chases in the hills the safe takes the three dry tickets one
// by one; the first two turn its lock, the third starts the outro, which loads the next transition
// scene. The wet ticket is refused with a gesture.

#include <memory>

#include "engine/object/HandleType.h"
#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/reflect/List.h"
#include "locations/location3/Location3Calls.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
}

namespace InteractableObjects::Location3
{

class Hills;
class Trader;

class Safe : public InteractableObject
{
    ENGINE_CLASS(Safe, InteractableObject)

public:
    class SafeInitState;
    class SafeFirstTicketState;
    class SafeSecondTicketState;
    class SafeOpenState;

    void Start() override;
    void OnMouseClick() override;
    void OnUse() override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnDropReached(InventoryObjectRef item) override;

    void SetTransition(Transition t);
    StateID CurrentStateID() const { return Fsm ? Fsm->CurrentStateID() : StateID::NullStateID; }
    static bool IsTicket(const InventoryObjectRef& item);

    engine::Handle<::InteractableObjects::Location3::Hills> Hills;
    engine::Handle<::InteractableObjects::Location3::Trader> Trader;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> FakeGirl;
    std::unique_ptr<FSMSystem> Fsm;
    engine::List<std::string> WrongAnimations;
    bool ActionInProcess = false;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<engine::GameObject> BubbleBig;
    Transition CurrentTransition = Transition::ObjectInitial;
    int TicketsInserted = 0;

    static constexpr const char* kNextScene = "CutsceneGoToLocation1_";

private:
    bool Reachable() const;
    void Refuse();
    void Insert(const char* lock, Transition next, float& delay);
    void ThirdTicket();
    void Outro();
    void OnFakeGirlComplete();
    engine::Routine Busy(float seconds);
    engine::Routine Insertion(float delay, std::string lock, Transition next);
    engine::Routine PoofThenOutro();

    SkeletonListener _fakeGirl;
};

} // namespace InteractableObjects::Location3
