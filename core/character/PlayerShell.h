#pragma once
// Base of the player's two bodies (the girl and the cube head). A body is a clickable object with
// its own skeleton, sound helper and table from abstract animation keys (what game code asks the
// player to do: "idle", "move", "turn", "switch"...) to its skeleton's animation names. Only the
// body whose object is active answers the player's AnimationCall broadcast; its skeleton's notices
// and animation tables then drive the player back (end of animating, the form switch, facing,
// footsteps, the carried object).
//
// Scene data (both bodies): "PlayerCharacter" (the player; the scene's player when not given),
// "Animator" (the body's SkeletonAnimation), "AnimationKeyToAnimations" ({"keys", "values"}),
// "TurnAnimations", the three tables "AnimationToActionComplete", "AnimationToActionInterrupt",
// "AnimationToActionStart" (see AnimationToAction.h; they bind animations to the bodies' public
// Handle... operations), "SoundHelper", "Collider".

#include <initializer_list>
#include <string>

#include "core/character/AnimationToAction.h"
#include "core/effects/EffectType.h"
#include "core/fsm/StateID.h"
#include "core/interaction/InteractableObject.h"
#include "engine/collections/StringStringDictionary.h"
#include "engine/event/Event.h"
#include "engine/reflect/Array.h"

namespace engine
{
class SkeletonAnimation;
class AnimationState;
class TrackEntry;
struct SkeletonEvent;
class Collider2D;
} // namespace engine

class PlayerCharacter;
class SoundHelperObject;
class VerticeMovementMap;

class PlayerShell : public InteractableObject
{
    ENGINE_CLASS(PlayerShell, InteractableObject)

public:
    // Skeleton event names both bodies react to.
    static constexpr const char* ControlGivenEvent = "GIVE_CONTROL";
    static constexpr const char* FlipEvent = "FLIP";
    static constexpr const char* StepEvent = "STEP";
    static constexpr const char* LayerEvent = "LayerBack";

    // Creation: joins the player's broadcast and makes sure the skeleton exists.
    void Awake() override;
    // Start-up: listens to the skeleton's notices and registers the three tables on it.
    void Start() override;
    void OnDestroy() override;
    // Hover only while the player is free to switch.
    void OnMouseOn() override;
    // A tap on the body switches the form when the player is idle and free; it never walks.
    void OnMouseClick() override;

    // Plays `name` once on track 0 and holds the player in Animating for its length plus `delay`.
    virtual void SetSituativeAnimation(const std::string& name, float delay);

    virtual void HandleEvent(engine::TrackEntry* entry, const engine::SkeletonEvent& e) = 0;
    // The body's reading of an abstract key; a body whose object is inactive ignores it.
    virtual void HandleAnimationCall(const std::string& key, bool toAnimator, float deltaAnim) = 0;
    virtual void HandleComplete(engine::TrackEntry* entry) = 0;
    virtual void HandleInterrupt(engine::TrackEntry* entry) = 0;
    virtual void HandleStart(engine::TrackEntry* entry) = 0;

    // ---- what the player's states and location code read ----
    // Track 0's current entry; null when nothing plays there (or there is no skeleton).
    engine::TrackEntry* CurrentEntry() const;
    // Its animation's name ("" when none) and duration (0 when none).
    std::string CurrentAnimationName() const;
    float CurrentAnimationDuration() const;
    engine::AnimationState* AnimationStateOf() const;
    // The body's animation for an abstract key; null when its table lacks the key.
    const std::string* AnimationFor(const std::string& key) const { return AnimationKeyToAnimations.Find(key); }
    bool IsTurnAnimation(const std::string& animation) const;

    // ---- table handlers that both bodies share (bound by name in scene data) ----
    // The disappearing half of a form switch is over: the other body appears and plays "switched".
    void HandlePuffInComplete(engine::TrackEntry* entry);
    // The appearing half is over: the player is free and idle again.
    void HandlePuffOutComplete(engine::TrackEntry* entry);
    void HandleActionComplete(engine::TrackEntry* entry);
    // Back to idle; each body binds it under the names of its gestures' completions
    // ("HandleTakeComplete", "HandleLongIdleOut"...).
    void ReturnToIdle(engine::TrackEntry* entry);
    // The hint device is open: the hint window shows ("HandlePipboyOpenComplete" and its kin).
    void OpenHintWindow(engine::TrackEntry* entry);
    void HandleDarknessFearStarted(engine::TrackEntry* entry);
    void HandleDarknessFearCompleted(engine::TrackEntry* entry);
    // The appearing half of a form switch was cut short: the player may switch again
    // ("HandlePuffOutInterrupt" on the cube head, "HandlePuffOutInterrupted" on the girl).
    void AllowSwitch(engine::TrackEntry* entry);
    // A turn on a ladder is over: climb on in the direction the ladder gives.
    void HandleLadderTurnComplete(engine::TrackEntry* entry);
    // Start handlers that only sound.
    void HandleDeclineStarted(engine::TrackEntry*) { PlaySound("no", 1, 2); }
    void HandleLongIdleInStarted(engine::TrackEntry*) { PlaySound("idlelong_in"); }
    void HandleLongIdleStarted(engine::TrackEntry*) { PlayLoop("idlelong", true); }
    void HandleLongIdleOutStarted(engine::TrackEntry*);
    void HandlePipboyInStarted(engine::TrackEntry*) { PlaySound("pipboy_in"); }
    void HandlePipboyOutStarted(engine::TrackEntry*) { PlaySound("pipboy_out"); }
    void HandleWinStarted(engine::TrackEntry*) { PlaySound("win"); }
    void HandleFailStarted(engine::TrackEntry*) { PlaySound("fail"); }
    void HandleCollectionStarted(engine::TrackEntry*) { PlaySound("collected"); }
    void HandleTooFarStarted(engine::TrackEntry*) { PlaySound("far"); }


    // ---- fields ----
    engine::Handle<::PlayerCharacter> PlayerCharacter;
    engine::Handle<engine::SkeletonAnimation> Animator;
    engine::StringStringDictionary AnimationKeyToAnimations;
    engine::Array<std::string> TurnAnimations;
    AnimationToAction AnimationToActionComplete;
    AnimationToAction AnimationToActionInterrupt;
    AnimationToAction AnimationToActionStart;
    engine::Handle<SoundHelperObject> SoundHelper;
    // The body's click collider (location objects switch it).
    engine::Handle<engine::Collider2D> Collider;
    // Run when this body has finished disappearing during a form switch.
    engine::Event<> OnPuff;

protected:
    // The player (null in a scene without one).
    ::PlayerCharacter* Player() const;
    engine::Transform* PlayerTransform() const;
    void SetPlayerWorldZ(float z) const;
    bool ObjectActive() const;
    bool PlayerIn(StateID state) const;
    void Request(::Transition t) const;
    // Plays `animation` on track 0; null (and one line) without a skeleton.
    engine::TrackEntry* Play(const std::string& animation, bool loop);
    // Plays the table's animation for `key`; false after the body's missing-key line.
    bool PlayKey(const std::string& key, bool loop);
    // Track 0 plays exactly this animation now.
    bool Playing(const std::string& animation) const { return CurrentAnimationName() == animation; }
    // An effect item dropped on the body: when its effect is one of `kinds`, this body's effect
    // component of that kind goes to the scene's effects pool; false when nothing was added.
    bool TakeEffect(const InventoryObjectRef& item, std::initializer_list<EffectType> kinds);
    // The body's error line for a key its table lacks.
    virtual void ReportMissingKey(const std::string& key) const = 0;
    // The other body of the player (the girl for the cube head and the reverse).
    virtual PlayerShell* OtherBody() const = 0;

    // The walk graph the player is on, its current edge and its move type.
    static VerticeMovementMap* CurrentMap();
    static Edge* CurrentEdge();
    static bool OnLadderEdge();
    // Ladder direction: down when the curve does not rise from parameter t towards t + direction
    // x 0.01; a player mirrored upside down reverses it.
    bool LadderGoesDown(const BezierSpline& curve, float t, float direction) const;
    bool LadderGoesDownOnCurrentEdge() const;
    // The walk animation key for the player's move type ("move0" for Short...).
    std::string MoveKey() const;
    // Footstep of the move type under the player: `homeVariants` for Short and Sneak (step_home),
    // four for Long (step_outdoor), `stairsVariants` on ladders (step_stairs, none when 0).
    void PlayFootstep(int homeVariants, int stairsVariants);
    void PlaySound(const std::string& name, int minVariant = 0, int maxVariant = 0);
    void PlayLoop(const std::string& name, bool on);
    void StopSound(const std::string& name);
    // Rules both bodies share: "pip-boy" (the hint device opens), "switch" (this body disappears)
    // and a key without a rule of its own (its table animation once; Animating on request).
    void PipBoyRule();
    void SwitchRule();
    void TableKeyRule(const std::string& key, bool toAnimator);
    // A turn begins: the player turns (no switching meanwhile) from now on.
    void MarkTurning() const;
    // A turn that began while walking hands over to the walk animation after `seconds` (the
    // turn-move routine) when the player still walks and the turn still plays; elsewhere not.
    void ArmTurnMove(float seconds);
    virtual bool TurnStillPlaysForHandOver() const = 0;
    virtual void OnTurnHandOver() = 0;
    // The move rule, as the turn-move routine and handlers run it.
    virtual void MoveRule(bool toAnimator) = 0;
    // The body's looping climb animation, down or up.
    virtual const char* LadderClimb(bool down) const = 0;
    void PlayLooping(const std::string& animation);

    // A turn began while walking: its completion leaves the hand-over to the turn-move routine.
    bool _moveNumeratored = false;

private:
    engine::Routine TurnMove(float seconds);
    engine::Routine DarknessFear();
    // The broadcast's way in: a key arriving in the first half of a form switch ends the switch.
    void OnAnimationCall(const std::string& key, bool toAnimator, float deltaAnim);
    // The first half of a form switch is cut short: the form's body shows, the switch is over;
    // that body, or null when no switch's first half runs on this body.
    PlayerShell* EndSwitchFirstHalf();

    uint64_t _subscription = 0;
    engine::Handle<::PlayerCharacter> _subscribedTo;
};
