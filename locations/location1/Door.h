#pragma once
// The front door, the exit of the first screen. While the dog sits in its box it stays shut, a clock
// ticks behind it and a creature peeks out of the window now and then. The freed dog opens it
// (`Open`): a centipede arrives and knocks; either form opens the door; the girl then rides up with
// the centipede, the screen fades to black and the player is moved to the second screen. Saving
// from the pause menu is off from the door's creation on. `CurrentState` is not saved: every load
// rebuilds the closed door.

#include <memory>

#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"

class SoundHelperObject;
class VerticeMovementMap;
class Edge;
namespace engine
{
class PlayableDirector;
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
} // namespace engine

namespace location1
{

class Door : public InteractableObject
{
    ENGINE_CLASS(Door, InteractableObject)

public:
    class DoorInitialState;
    class DoorClickOneState;
    class DoorClickTwoState;
    class DoorClickThreeState;

    static constexpr const char* _knock_event = "Knock";
    static constexpr const char* _arrival_event = "Sound_Arrival";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnUse() override;
    void OnMouseClick() override;

    void MakeFSM();
    void SetTransition(Transition t);
    // The freed dog has run off.
    void Open();
    void Instance_FadedInDelegate();
    void OnComplete(engine::TrackEntry* entry);
    void OnCompleteWorm(engine::TrackEntry* entry);
    void OnDoorEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);
    void OnWormEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e);

    engine::Routine Adj();
    engine::Routine OpenDoor();
    engine::Routine Arrival();

    // The cutscene lock after the girl's use: now + sequence + 63.6 - 21.066334, in single precision.
    static float CutsceneEnd(float now, float sequenceDuration);

    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<engine::SkeletonAnimation> AnimatorWorm;
    engine::Handle<engine::SkeletonAnimation> AnimatorWindow;
    engine::Handle<engine::GameObject> WindowToDisable;
    engine::Handle<engine::GameObject> WindowToEnable;
    engine::Handle<VerticeMovementMap> VerticeMovementMapToSet;
    engine::Handle<Edge> EdgeToSet;
    float IToSet = 0.0f;
    engine::Handle<engine::PlayableDirector> Director;
    float WindowShowTimeDelay = 0.0f;
    float WindowShowDelayDelta = 0.0f;
    engine::Handle<SoundHelperObject> SoundHelper;
    std::unique_ptr<FSMSystem> Fsm;
    StateID CurrentState = StateID::ObjectInitial;

private:
    void PickNextWindowShow();
    void PlayDoor(int track, const char* animation, bool loop);
    engine::TrackEntry* PlayWorm(const char* animation, bool loop);
    void OpenLooks();
    void Sound(const char* name);
    void Unsubscribe();

    bool _opened = false;
    bool _arrived = false;
    float _nextWindowShow = 0.0f;
    bool _used = false;
    // Set while the fade that the door itself asked for is under way: other fades to black are not
    // the door's business.
    bool _ownFade = false;
    bool _savesBlocked = false;
    uint64_t _faderToken = 0;
};

} // namespace location1
