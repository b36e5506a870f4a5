#pragma once
// The recycling machine on the second screen, fed by a conveyor belt that a lever switches on. The
// cube head puts carried items on the belt; the running belt carries each into the machine. After
// the second item the machine drops the stone, a pickable item. An item put on the switched-off
// belt waits, frozen, at its entry until the lever starts the belt.

#include <memory>
#include <string>

#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/event/Event.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "persistence/services/PlaySessionEvents.h"

class InventoryOnFloorObject;
class SoundHelperObject;
class Vertice;
namespace engine
{
class BoneFollower;
class SkeletonAnimation;
class SkeletonUtilityBone;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace location1
{

class ConveyerBelt : public InteractableObject
{
    ENGINE_CLASS(ConveyerBelt, InteractableObject)

public:
    class BeltInitialState;
    class BeltActivatedState;

    // Raised when the second item goes onto the belt (the play-session log counts it).
    static inline engine::Event<>& ConveyerCompleted = PlaySessionEvents::ConveyerCompleted();

    void Start() override;
    void Update() override;
    void OnUse() override;
    void OnMouseOn() override;
    void OnMouseClick() override;

    void MakeFSM();
    void SetTransition(Transition t);
    // The lever switched the belt on, or off.
    void Activate();
    void Deactivate();
    void AnimationState_Start(engine::TrackEntry* entry);
    void OnComplete(engine::TrackEntry* entry);
    engine::Routine Usage();

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Array<std::string> DestroyObjectsKeys;
    engine::Handle<engine::SkeletonUtilityBone> Part;
    int Stage = 0;
    engine::Handle<engine::GameObject> Stone;
    engine::Handle<engine::BoneFollower> BoneFollower;
    engine::Handle<InventoryOnFloorObject> StoneOnFloor;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<Vertice> VerticeToSwitch;
    engine::Handle<engine::GameObject> PlaceShow;
    std::unique_ptr<FSMSystem> Fsm;
    StateID CurrentState = StateID::ObjectInitial;
    std::string Inserted;

private:
    // What both states' switch-on share: the machine runs and a waiting item moves on.
    void SwitchOn(const char* machineAnimation);
    void PlayMachine(const char* animation, bool loop);
    engine::TrackEntry* PlayBelt(const std::string& itemKey);
    void EmptyCycle();
    void SetBeltSpeed(float scale);
    void RestingLook();
    void IdleLoop();
    void Sound(const char* name);
    // Takes the stone off the machine's bone, ready to be picked up.
    void ReleaseStone();

    std::string _containerKey;
    bool _activated = false;
    bool _hasObject = false;
};

} // namespace location1
