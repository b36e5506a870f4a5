#pragma once
// The one player of a gameplay scene: its state machine, its form (girl or cube head), the
// inventory record, the carried big object, walk requests and the broadcast of abstract animation
// requests to the two bodies.

#include <functional>
#include <memory>
#include <optional>

#include "core/fsm/FSMSystem.h"
#include "core/inventory/InventoryObject.h"
#include "core/movement/MoveTypes.h"
#include "engine/event/Event.h"
#include "engine/math/MathTypes.h"
#include "engine/object/Behaviour.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/EnumInfo.h"

class InteractableObject;
class InventoryOnFloorObject;
class HandObjectPlaceLightup;
class PlayerShell;
class GirlShell;
class CubeheadShell;
class SoundHelperObject;
class SpeechBubble;
namespace engine
{
class SkeletonAnimation;
}

enum class PlayerState : int32_t
{
    Girl = 0,
    CubeHead = 1,
    DontCare = 2,
};
ENGINE_ENUM(PlayerState, "PlayerCharacter+PlayerState", Girl = 0, CubeHead = 1, DontCare = 2)

enum class PlayerMoveType : int32_t
{
    Use = 0,
    Drop = 1,
    Free = 2,
};
ENGINE_ENUM(PlayerMoveType, "PlayerCharacter+PlayerMoveType", Use = 0, Drop = 1, Free = 2)

class PlayerCharacter : public engine::Behaviour
{
    ENGINE_CLASS(PlayerCharacter, engine::Behaviour)

public:
    // A walk request that could not start yet.
    struct MoveTarget
    {
        int Edge = 0;
        float EdgeT = 0.0f;
        engine::Handle<::InteractableObject> InteractableObject;
        bool hasObject = false;
        bool ignoreSw = false;
        InventoryObjectRef DropObject;
    };

    // The player's items, in the order they arrived.
    class Inventory
    {
        ENGINE_RECORD(Inventory)
    public:
        engine::Array<InventoryObjectRef> InventoryObjects;
        engine::Event<InventoryObjectRef> NewObjectAdded;
        // Appends obj (InventoryIndex = its position), shows it in the panel, then raises NewObjectAdded.
        void AddObjectToInventory(InventoryObjectRef obj, bool ignoreinv);
        // How the panel shows a new item; set by the HUD (which lives above the core).
        static std::function<void(InventoryObjectRef, bool)>& ShowInPanel();
    };

    class PlayerIdleState;
    class PlayerLongIdleState;
    class PlayerMovingState;
    class PlayerAnimatingState;
    class PlayerMovingOutState;
    class PlayerInCutsceneState;
    class PlayerInMiniCutsceneState;
    class PlayerObjectMovingState;
    class PlayerTalkingState;

    // The scene's player, searched again whenever the cached one is gone.
    static PlayerCharacter* Instance();
    // The cached player, without searching.
    static PlayerCharacter* Peek();

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // ---- state ----
    void SetTransition(Transition t);
    void SetTransitionForce(Transition t);
    void SetCutsceneState(float time, bool mini);
    void MakeFSM();
    StateID CurrentStateID() const { return Fsm ? Fsm->CurrentStateID() : StateID::NullStateID; }
    bool IsIn(std::initializer_list<StateID> states) const;

    // ---- walk requests ----
    void SetTarget(::InteractableObject* interactableObject, bool ignoreSw);
    void SetTarget(int edge, float t);
    void SetTarget(::InteractableObject* interactableObject, InventoryObjectRef drop);
    void ClearTargets();
    bool HasPendingTarget() const { return _pendingTarget.has_value(); }
    // The stored walk request, or null.
    const MoveTarget* PendingMoveTarget() const { return _pendingTarget ? &*_pendingTarget : nullptr; }
    // Drops the stored walk request only: the walk under way, its target object and the
    // PendingTarget flag stay.
    void DropPendingTarget();

    // ---- form and hands ----
    ::PlayerState CurrentPlayerState() const { return _currentPlayerState; }
    void SetCurrentPlayerState(::PlayerState s) { _currentPlayerState = s; }
    void SwitchScaling();
    void SwitchPlayerState();
    void OnWasClick() { SwitchPlayerState(); }
    void AddToHands(InventoryOnFloorObject* obj);
    void RemoveFromHands(HandObjectPlaceLightup* place, bool destroy);
    void HardRemoveFromHands();
    // The cube head's body when its object is active, else the girl's.
    PlayerShell* ActiveBody() const;

    // The inventory panel (core/inventory) installs these: is it open, and press its button.
    static std::function<bool()>& InventoryPanelOpen();
    static std::function<void()>& PressInventoryButton();

    // ---- checkpoints ----
    // Waits (a check per frame) until the player is free and nothing blocks, then takes a checkpoint.
    void StartSaveCheck();
    // The same test once, now; true when the checkpoint was taken.
    bool FastSaveCheck();

    // ---- fields ----
    engine::Handle<engine::Transform> Transform;
    bool CanSwitch = true;
    bool RightOriented = true;
    bool Around = false;
    bool Actioning = false;
    engine::Vector3 ScaleStandart = engine::Vector3::One();
    std::unique_ptr<FSMSystem> Fsm;
    PlayerMovingState* playerMovingState = nullptr;
    PlayerMovingOutState* playerMovingOutState = nullptr;
    PlayerObjectMovingState* playerObjectMovingState = nullptr;

    engine::Handle<::InteractableObject> TargetInteractable;
    PlayerMoveType TargetPlayerMoveType = PlayerMoveType::Free;
    InventoryObjectRef TargetDroppingObject;
    int TargetEdge = 0;
    float TargetEdgeT = 0.0f;
    bool PendingTarget = false;

    MoveTypes MoveType = MoveTypes::Long;
    float MoveSpeedMultiplier = 1.0f;
    bool ForceSteps = false;
    float TimeForCutsceneToComplete = 0.0f;
    float LastImportantAnimationStartTime = -5.0f;
    float AnimatingStateDelay = 0.1f;
    float ShortIdleTime = 0.0f;
    float MiddleIdleTime = 0.0f;
    float LongIdleTime = 0.0f;
    float IdleDelta = 0.0f;

    engine::Handle<::GirlShell> GirlShell;
    engine::Handle<CubeheadShell> CubeHeadShell;
    // The puff shown over a form switch.
    engine::Handle<engine::SkeletonAnimation> PoofAnimator;
    engine::Handle<SoundHelperObject> SoundHelper;
    engine::Handle<SoundHelperObject> GirlSoundObject;
    engine::Handle<SoundHelperObject> CubeSoundObject;
    engine::Handle<SpeechBubble> CurrentSpeechBubble;
    engine::Handle<InventoryOnFloorObject> ObjectInHands;
    std::shared_ptr<Inventory> PlayerInventory;
    bool OnMoveObject = false;
    std::function<void()> TurnAroundCompleteAction;

    // The broadcast of abstract animation requests: (key, toAnimator, deltaAnim).
    engine::Event<std::string, bool, float> AnimationCall;

private:
    // The walk request may start now (not on a ladder edge, not in long idle or animating).
    bool WalksMayStart() const;
    void StartUseWalk(::InteractableObject* o, PlayerMoveType type, InventoryObjectRef drop);
    void TakeUpPendingTarget();
    bool SaveConditionsHold() const;
    engine::Routine SaveCheck();
    // Whether the cube head carries something and plays a walk animation on track 0.
    bool CubeHeadWalksCarrying() const;

    engine::Handle<HandObjectPlaceLightup> _placeToSetHandObject;

    ::PlayerState _currentPlayerState = ::PlayerState::Girl;
    std::optional<MoveTarget> _pendingTarget;
};
