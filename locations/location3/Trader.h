#pragma once
// The trader at his stall: he fidgets, is distracted now and then (the guarded walkway is free
// meanwhile), gets angry at a player who sneaks while he watches, reacts to the caged dog, and
// chases the animals into the hills while the safe can be reached.

#include <memory>

#include "core/fsm/FSMSystem.h"
#include "core/interaction/InteractableObject.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/List.h"
#include "locations/location3/Location3Calls.h"

class EdgeObstacleDelayed;
class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class Collider2D;
class SkeletonAnimation;
} // namespace engine

namespace InteractableObjects::Location3
{

class Hills;

class Trader : public InteractableObject
{
    ENGINE_CLASS(Trader, InteractableObject)

public:
    class TraderIdleState;
    class TraderDistractedState;
    class TraderAngryState;
    class TraderReactionState;
    class TraderCatchingState;

    Trader();

    void Start() override;
    void Update() override;
    void PointerCursor() override {}
    void OnMouseClick() override;
    void OnUse() override;

    void HandStart();
    void EndCutscene();
    void SetTransition(Transition t);
    void SetReactionState(bool reactionToDog);
    void DirectorSignal(int state);
    void HideKey();
    void HardRefresh();
    void FastAnimation(int track);
    StateID CurrentStateID() const { return Fsm ? Fsm->CurrentStateID() : StateID::NullStateID; }

    float TimeTillDistraction = 5.0f;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::Handle<::SpeechBubble> TraderBubble;
    engine::Handle<::SpeechBubble> PlayerBubble;
    engine::Handle<::SpeechBubble> CubeBubble;
    engine::Handle<engine::GameObject> Bubble;
    engine::Handle<engine::Collider2D> SafeCollider;
    engine::Handle<::InteractableObjects::Location3::Hills> Hills;
    engine::Handle<EdgeObstacleDelayed> ObstacleToControl;
    std::unique_ptr<FSMSystem> Fsm;
    engine::List<std::string> AnimationsForMix;
    bool Loading = false;
    engine::Handle<engine::Transform> TraderTeleportPos;
    engine::Handle<SoundHelperObject> SoundHelper;
    bool NextReactionToDog = false;
    bool Started = false;
    Transition CurrentTransition = Transition::ObjectInitial;

    // The entry of the idle mix whose blend and return to empty are its own.
    static constexpr int kShortMixEntry = 3;

private:
    void MakeFSM();
    void SubscribeObstacle();
    void Restore();
    // The walkway free or guarded, the obstacle and his collider to match.
    void AtStall();
    void Away();
    void Mix(float& timer);
    bool PlayerHeadsToMe() const;
    bool WalkwayMayChange() const;
    void OnAnimationStart(engine::TrackEntry* entry);
    void SetOwnCollider(bool on);
    void ClearHillsFlags();
    void CubeRemarkEnded();
    engine::Routine SoundLater(std::string name, float seconds, bool stopIdle);
    engine::Routine ReturnToIdleAfter(float seconds);

    bool _keyTaken = false;
    bool _obstacleSubscribed = false;
    bool _startListened = false;
    SkeletonListener _startListener;
    engine::Event<>::Token _cubeEndToken = 0;
    engine::Event<>::Token _cubeSkipToken = 0;
};

} // namespace InteractableObjects::Location3
