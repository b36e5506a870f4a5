#pragma once
// The control panel of the second screen. It takes one item (the stone); after the insertion its
// doors open and four levers become usable. Levers 1, 2 and 4, in any order, solve it; lever 3
// resets the pulled ones. Solving it wakes the leaves machine, builds the bridge and shows the
// exit. Independently, a timer closes the bridge 33.033665 s after a start in the initial state.

#include <memory>
#include <string>

#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/event/Event.h"
#include "engine/object/HandleType.h"
#include "persistence/services/PlaySessionEvents.h"

class SoundHelperObject;
namespace engine
{
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace location1
{

class LeavesMachine;
class PultButton;

class ControlPult : public InteractableObject
{
    ENGINE_CLASS(ControlPult, InteractableObject)

public:
    class PultInitialState;
    class PultBrigdeStartState;
    class PultStoneInsertedState;
    class PultCompletedState;

    // Raised when the lever puzzle is solved (the play-session log counts it).
    static inline engine::Event<>& PultCompleted = PlaySessionEvents::PultCompleted();
    static constexpr const char* _blowSound = "BLOW_SOUND";

    void Start() override;
    void OnUse() override;
    void OnDropReached(InventoryObjectRef item) override;
    bool OnDropObject(InventoryObjectRef item) override;
    void OnMouseClick() override;

    void MakeFSM();
    void SetTransition(Transition t);
    // Opens the panel after the insertion.
    void Activate();
    // Lever `num` (its Num) has completed a pull.
    void OnButton(int num);
    // The stone is in and the levers are open.
    bool WasActivated() const { return _wasActivated; }

    engine::Routine Brigde();
    engine::Routine Activator();
    engine::Routine BuildBridge();

    std::string DroppedObjectKey;
    engine::Handle<engine::SkeletonAnimation> AnimatorMachine;
    engine::Handle<engine::SkeletonAnimation> AnimatorDoor;
    engine::Handle<engine::SpriteRenderer> SocketSpriteRenderer;
    std::shared_ptr<engine::Sprite> SocketSprite;
    bool GloballyActivated = false;
    engine::Handle<PultButton> PultButton1;
    engine::Handle<PultButton> PultButton2;
    engine::Handle<PultButton> PultButton3;
    engine::Handle<PultButton> PultButton4;
    engine::Handle<engine::GameObject> GoTo;
    engine::Handle<location1::LeavesMachine> LeavesMachine;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion;
    engine::Handle<engine::GameObject> UIToActivateOnCompletion2;
    engine::Handle<engine::GameObject> UIToDeactivateOnCompletion;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::unique_ptr<FSMSystem> Fsm;
    StateID CurrentState = StateID::ObjectInitial;

private:
    void OnMachineComplete(engine::TrackEntry* entry);
    void OnMachineEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    engine::TrackEntry* PlayMachine(int track, const char* animation, bool loop);
    void Sound(const char* name);
    void ShowSocket();
    void WakeLeaves();
    // The levers in the order lever 1 to lever 4 (null for a missing one).
    PultButton* LeverAt(int index) const;

    bool _wasActivated = false;
    bool _activeB1 = false;
    bool _activeB2 = false;
    bool _activeB4 = false;
};

} // namespace location1
