/*
 * Stands between requests from outside and the state machine. A SetTarget call either writes the
 * target fields and asks for the PlayerMove transition at once, or leaves its request in the
 * single slot _pendingTarget, which Update takes up after the current state has run. Form switches
 * and carried objects are announced through AnimationCall. CanSwitch is a shared gate for walks,
 * form switches and checkpoints. Start, or an earlier SetCutsceneState, has to build the machine
 * first: until then transitions are dropped and Update does nothing.
 */
#include "core/character/PlayerCharacter.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerServices.h"
#include "core/character/PlayerStates.h"
#include "core/inventory/HandObjectPlaceLightup.h"
#include "core/speech/SpeechBubble.h"
#include "core/input/InputController.h"
#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/object/Instance.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(PlayerCharacter, "PlayerCharacter")
{
    builder.Field("Transform", &PlayerCharacter::Transform);
    builder.Field("CanSwitch", &PlayerCharacter::CanSwitch);
    builder.Field("RightOriented", &PlayerCharacter::RightOriented);
    builder.Field("Around", &PlayerCharacter::Around);
    builder.Field("Actioning", &PlayerCharacter::Actioning);
    builder.Field("ScaleStandart", &PlayerCharacter::ScaleStandart);
    builder.Field("TargetPlayerMoveType", &PlayerCharacter::TargetPlayerMoveType);
    builder.Field("TargetDroppingObject", &PlayerCharacter::TargetDroppingObject);
    builder.Field("TargetEdge", &PlayerCharacter::TargetEdge);
    builder.Field("TargetEdgeT", &PlayerCharacter::TargetEdgeT);
    builder.Field("PendingTarget", &PlayerCharacter::PendingTarget);
    builder.Field("MoveType", &PlayerCharacter::MoveType);
    builder.Field("MoveSpeedMultiplier", &PlayerCharacter::MoveSpeedMultiplier);
    builder.Field("ForceSteps", &PlayerCharacter::ForceSteps);
    builder.Field("TimeForCutsceneToComplete", &PlayerCharacter::TimeForCutsceneToComplete);
    builder.Field("LastImportantAnimationStartTime", &PlayerCharacter::LastImportantAnimationStartTime);
    builder.Field("AnimatingStateDelay", &PlayerCharacter::AnimatingStateDelay);
    builder.Field("ShortIdleTime", &PlayerCharacter::ShortIdleTime);
    builder.Field("MiddleIdleTime", &PlayerCharacter::MiddleIdleTime);
    builder.Field("LongIdleTime", &PlayerCharacter::LongIdleTime);
    builder.Field("IdleDelta", &PlayerCharacter::IdleDelta);
    builder.Field("GirlShell", &PlayerCharacter::GirlShell);
    builder.Field("CubeHeadShell", &PlayerCharacter::CubeHeadShell);
    builder.Field("PoofAnimator", &PlayerCharacter::PoofAnimator);
    builder.Field("SoundHelper", &PlayerCharacter::SoundHelper);
    builder.Field("GirlSoundObject", &PlayerCharacter::GirlSoundObject);
    builder.Field("CubeSoundObject", &PlayerCharacter::CubeSoundObject);
    builder.Field("CurrentSpeechBubble", &PlayerCharacter::CurrentSpeechBubble);
    builder.Field("ObjectInHands", &PlayerCharacter::ObjectInHands);
    builder.Field("PlayerInventory", &PlayerCharacter::PlayerInventory);
    builder.Field("OnMoveObject", &PlayerCharacter::OnMoveObject);
    builder.Private("_currentPlayerState", &PlayerCharacter::_currentPlayerState);
    builder.Method("OnWasClick", &PlayerCharacter::OnWasClick);
    builder.Method("SwitchPlayerState", &PlayerCharacter::SwitchPlayerState);
    builder.Method("SwitchScaling", &PlayerCharacter::SwitchScaling);
}

ENGINE_DEFINE_CLASS(PlayerCharacter::Inventory, "PlayerCharacter+Inventory")
{
    builder.Field("InventoryObjects", &PlayerCharacter::Inventory::InventoryObjects);
}

PlayerCharacter* PlayerCharacter::Instance() { return engine::Instance<PlayerCharacter>::Find(); }

PlayerCharacter* PlayerCharacter::Peek() { return engine::Instance<PlayerCharacter>::Peek(); }

// A local static returned by reference: the HUD assigns to it, and it is empty until then, so
// callers test it first.
std::function<void(InventoryObjectRef, bool)>& PlayerCharacter::Inventory::ShowInPanel()
{
    static std::function<void(InventoryObjectRef, bool)> show;
    return show;
}

// Grows the list by copying: with two items held, n is 2, the new array has length 3 and the item
// gets InventoryIndex 2. Duplicates are not tested; an item added twice is listed twice and keeps
// the later index.
void PlayerCharacter::Inventory::AddObjectToInventory(InventoryObjectRef obj, bool ignoreinv)
{
    if (!obj)
    {
        Log::Warning("AddObjectToInventory: no item given");
        return;
    }
    size_t n = InventoryObjects.Length();
    auto grown = engine::Array<InventoryObjectRef>::New(n + 1);
    for (size_t i = 0; i < n; ++i)
        grown[i] = InventoryObjects[i];
    grown[n] = obj;
    obj->InventoryIndex = static_cast<int>(n);
    InventoryObjects = grown;
    if (auto& show = ShowInPanel())
        show(obj, ignoreinv);
    if (!NewObjectAdded.Empty())
        NewObjectAdded.Invoke(obj);
}

void PlayerCharacter::OnEnable()
{
    // A scene object that starts before the player may already take a checkpoint through it; the
    // snapshot must then find an (empty) inventory, as a restore makes one.
    if (!PlayerInventory)
        PlayerInventory = std::make_shared<Inventory>();
    PlayerServices::Call(PlayerServices::BuildObjectsList());
}

void PlayerCharacter::Start()
{
    if (!PlayerInventory)
        PlayerInventory = std::make_shared<Inventory>();
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    // This can raise CanSwitch but does not lower it: on a map with CantSwitch the value it
    // already had stands. A missing controller or map counts as allowing the switch.
    if (!map || !map->CantSwitch)
        CanSwitch = true;
    if (input)
        input->CanMove = true;
    if (!Transform)
        Transform = GetTransform();
    for (PlayerShell* body : {static_cast<PlayerShell*>(GirlShell.Get()), static_cast<PlayerShell*>(CubeHeadShell.Get())})
        if (body)
            body->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    // SetCutsceneState may have built the machine before Start ran; building it again would lose
    // the cutscene already entered.
    if (!Fsm)
        MakeFSM();
    if (!PlayerServices::Ask(PlayerServices::SnapshotHasObjects(), true))
        PlayerServices::Call(PlayerServices::CheckPointSave());
}

// The add lists name the requests a state accepts. Long idle, for example, accepts idle and move
// alone, so a cutscene or a talk has to pass through idle first; a cutscene in turn leads to idle
// alone.
void PlayerCharacter::MakeFSM()
{
    Fsm = std::make_unique<FSMSystem>();
    using T = Transition;
    using S = StateID;
    // The target state is the transition's number cast to StateID, so both enums must give the
    // same number to the same state. Renumbering one alone would send requests to the wrong state.
    auto add = [](FSMState& s, std::initializer_list<T> ts) {
        for (T t : ts)
            s.AddTransition(t, static_cast<S>(static_cast<int32_t>(t)));
    };
    auto idle = std::make_unique<PlayerIdleState>(*this);
    add(*idle, {T::PlayerIdle, T::PlayerLongIdle, T::PlayerMove, T::PlayerAnimating, T::PlayerOut, T::PlayerCutscene,
                T::PlayerMiniCutscene, T::PlayerObjectMove, T::PlayerTalking});
    auto longIdle = std::make_unique<PlayerLongIdleState>(*this);
    add(*longIdle, {T::PlayerIdle, T::PlayerMove});
    auto moving = std::make_unique<PlayerMovingState>(*this);
    add(*moving, {T::PlayerIdle, T::PlayerMove, T::PlayerAnimating, T::PlayerOut, T::PlayerCutscene,
                  T::PlayerMiniCutscene, T::PlayerObjectMove, T::PlayerTalking});
    auto animating = std::make_unique<PlayerAnimatingState>(*this);
    add(*animating, {T::PlayerIdle, T::PlayerAnimating, T::PlayerCutscene, T::PlayerMiniCutscene});
    auto out = std::make_unique<PlayerMovingOutState>(*this);
    add(*out, {T::PlayerIdle, T::PlayerOut, T::PlayerCutscene});
    auto cutscene = std::make_unique<PlayerInCutsceneState>(*this);
    add(*cutscene, {T::PlayerIdle});
    auto mini = std::make_unique<PlayerInMiniCutsceneState>(*this);
    add(*mini, {T::PlayerIdle, T::PlayerTalking});
    auto objectMove = std::make_unique<PlayerObjectMovingState>(*this);
    add(*objectMove, {T::PlayerIdle, T::PlayerCutscene});
    auto talking = std::make_unique<PlayerTalkingState>(*this);
    add(*talking, {T::PlayerIdle, T::PlayerTalking});

    // Taken before the moves below, which leave the unique_ptrs null. These borrowed pointers hold
    // as long as Fsm owns the states.
    playerMovingState = moving.get();
    playerMovingOutState = out.get();
    playerObjectMovingState = objectMove.get();
    FSMState* idleState = idle.get();
    Fsm->AddState(std::move(idle));
    Fsm->AddState(std::move(longIdle));
    Fsm->AddState(std::move(moving));
    Fsm->AddState(std::move(animating));
    Fsm->AddState(std::move(out));
    Fsm->AddState(std::move(cutscene));
    Fsm->AddState(std::move(mini));
    Fsm->AddState(std::move(objectMove));
    Fsm->AddState(std::move(talking));
    SetTransition(T::PlayerIdle);
    idleState->ClearState();
}

bool PlayerCharacter::IsIn(std::initializer_list<StateID> states) const
{
    StateID current = CurrentStateID();
    for (StateID s : states)
        if (s == current)
            return true;
    return false;
}

// Refuses requests while a full cutscene has time left. If SetCutsceneState(3, false) starts one
// at 10 s, the deadline is 13 s: a request for idle at 12 s is dropped, not stored, and one at 13
// s passes. A mini cutscene is not held this way.
void PlayerCharacter::SetTransition(Transition t)
{
    if (!Fsm)
        return;
    if (CurrentStateID() == StateID::PlayerCutscene && engine::Time::time() < TimeForCutsceneToComplete)
        return;
    Log::Info(Str(" set transition ", t));
    Fsm->PerformTransition(t);
}

void PlayerCharacter::SetTransitionForce(Transition t)
{
    if (Fsm)
        Fsm->PerformTransition(t);
}

// Builds the machine on demand, so a cutscene may begin before Start. The deadline is written
// before the transition is requested; a call with a positive time during a full cutscene therefore
// moves the deadline, while SetTransition refuses the transition itself.
void PlayerCharacter::SetCutsceneState(float time, bool mini)
{
    if (!Fsm)
        MakeFSM();
    TimeForCutsceneToComplete = engine::Time::time() + time;
    SetTransition(mini ? Transition::PlayerMiniCutscene : Transition::PlayerCutscene);
}

bool PlayerCharacter::WalksMayStart() const
{
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr;
    Edge* edge = map ? map->EdgeAt(map->CurrentPlayerEdge) : nullptr;
    if (edge && edge->MoveType == MoveTypes::Ladder)
        return false;
    return !IsIn({StateID::PlayerLongIdle, StateID::PlayerAnimating});
}

// The target fields are filled before the transition, so a state reading them on entry sees the
// new walk. Without an edge there is nowhere to walk, and the former targets stay untouched. For a
// use walk the null drop also clears the item of an earlier drop walk.
void PlayerCharacter::StartUseWalk(::InteractableObject* o, PlayerMoveType type, InventoryObjectRef drop)
{
    Edge* edge = o->ConnectedToEdge.Get();
    if (!edge)
    {
        Log::Warning(Str(" trying to walk to object without an edge, with name: ", o->Name()));
        return;
    }
    TargetInteractable = o;
    TargetEdge = edge->EdgeI;
    TargetEdgeT = o->EdgeT;
    TargetPlayerMoveType = type;
    TargetDroppingObject = std::move(drop);
    SetTransition(Transition::PlayerMove);
}

// ignoreSw waives CanSwitch but not the ladder and state tests. A request that cannot start
// replaces the one in the slot, so the latest wins; ignoreSw is stored too because
// TakeUpPendingTarget tests CanSwitch again.
void PlayerCharacter::SetTarget(::InteractableObject* interactableObject, bool ignoreSw)
{
    if (!interactableObject)
        return;
    if (WalksMayStart() && (CanSwitch || ignoreSw))
    {
        StartUseWalk(interactableObject, PlayerMoveType::Use, nullptr);
        return;
    }
    MoveTarget pending;
    pending.InteractableObject = interactableObject;
    pending.hasObject = true;
    pending.ignoreSw = ignoreSw;
    _pendingTarget = pending;
}

// A walk to a position on an edge, with no object. Even with CanSwitch false it may start while
// the cube head walks with something in its hands, so the goal can change in mid-walk.
void PlayerCharacter::SetTarget(int edge, float t)
{
    if (WalksMayStart() && (CanSwitch || CubeHeadWalksCarrying()))
    {
        TargetEdge = edge;
        TargetEdgeT = t;
        TargetInteractable = nullptr;
        TargetPlayerMoveType = PlayerMoveType::Free;
        SetTransition(Transition::PlayerMove);
        return;
    }
    MoveTarget pending;
    pending.Edge = edge;
    pending.EdgeT = t;
    _pendingTarget = pending;
}

void PlayerCharacter::SetTarget(::InteractableObject* interactableObject, InventoryObjectRef drop)
{
    if (!interactableObject)
        return;
    if (WalksMayStart() && CanSwitch)
    {
        // The button is pressed when the walk starts, not when the request is stored;
        // TakeUpPendingTarget presses it for a stored one.
        if (auto& press = PressInventoryButton())
            press();
        StartUseWalk(interactableObject, PlayerMoveType::Drop, std::move(drop));
        return;
    }
    MoveTarget pending;
    pending.InteractableObject = interactableObject;
    pending.hasObject = true;
    pending.DropObject = std::move(drop);
    _pendingTarget = pending;
}

void PlayerCharacter::DropPendingTarget() { _pendingTarget.reset(); }

// Leaves the state alone, so a walk under way is not ended by this call itself.
void PlayerCharacter::ClearTargets()
{
    _pendingTarget.reset();
    PendingTarget = false;
    TargetInteractable = nullptr;
}

// The state is fetched again between Reason and Act, so if Reason changes it, Act already runs on
// the new one. The stored request comes last and is judged by the state those two left.
void PlayerCharacter::Update()
{
    if (!Fsm || !Fsm->CurrentState())
        return;
    Fsm->CurrentState()->Reason();
    Fsm->CurrentState()->Act();
    // The ladder is not tested here: a request stored because of a ladder edge is taken up at the
    // next Update that passes these tests.
    if (_pendingTarget && !Around &&
        !IsIn({StateID::PlayerLongIdle, StateID::PlayerAnimating, StateID::PlayerMiniCutscene, StateID::PlayerCutscene}))
        TakeUpPendingTarget();
}

// A request gets one attempt. It is copied and the slot emptied first, so one that fails a test
// below is gone, while a new one stored during the transition survives.
void PlayerCharacter::TakeUpPendingTarget()
{
    MoveTarget target = *_pendingTarget;
    _pendingTarget.reset();
    if (target.hasObject)
    {
        ::InteractableObject* o = target.InteractableObject.Get();
        InputController* input = InputController::Instance();
        if (!o || !o->GetGameObject()->ActiveInHierarchy())
        {
            Log::Warning(Str(" trying to use inactive object, with name: ", o ? o->Name() : std::string("(destroyed)")));
            return;
        }
        // The walk goal is kept as an edge number with no map beside it, so an object of another
        // map cannot serve as one.
        if (!input || o->Map() != input->CurrentMap.Get())
        {
            Log::Warning(Str(" trying to use object from different map, with name: ", o->Name()));
            return;
        }
        PendingTarget = true;
        if (target.DropObject)
        {
            if (!TargetInteractable && CanSwitch)
            {
                if (auto& press = PressInventoryButton())
                    press();
                StartUseWalk(o, PlayerMoveType::Drop, target.DropObject);
            }
        }
        else if (CanSwitch || target.ignoreSw)
            StartUseWalk(o, PlayerMoveType::Use, nullptr);
        return;
    }
    if (CanSwitch || CubeHeadWalksCarrying())
    {
        TargetEdge = target.Edge;
        TargetEdgeT = target.EdgeT;
        TargetInteractable = nullptr;
        TargetPlayerMoveType = PlayerMoveType::Free;
        SetTransition(Transition::PlayerMove);
    }
}

// The sign comes from RightOriented, not from the current scale, and fabs keeps the size. With x
// at 0.8 and RightOriented true, x becomes -0.8 and the flag false; the next call restores both.
void PlayerCharacter::SwitchScaling()
{
    engine::Transform* t = Transform ? Transform.Get() : GetTransform();
    engine::Vector3 s = t->localScale();
    float x = std::fabs(s.x);
    s.x = RightOriented ? -x : x;
    RightOriented = !RightOriented;
    t->SetLocalScale(s);
}

PlayerShell* PlayerCharacter::ActiveBody() const
{
    CubeheadShell* cube = CubeHeadShell.Get();
    if (cube && cube->GetGameObject()->ActiveInHierarchy())
        return cube;
    return GirlShell.Get();
}

bool PlayerCharacter::CubeHeadWalksCarrying() const
{
    CubeheadShell* cube = CubeHeadShell.Get();
    return ObjectInHands && cube && cube->CurrentAnimationName().find("walk") != std::string::npos;
}

// Needs idle and leaves it at once for animating, so a second click during the change does nothing
// and new walk requests wait in the slot.
void PlayerCharacter::SwitchPlayerState()
{
    if (!CanSwitch || CurrentStateID() != StateID::PlayerIdle)
        return;
    SetTransition(Transition::PlayerAnimating);
    // AddToHands lets the cube head alone carry things, so the object is put down before the form
    // changes. Clearing track 3 removes what the cube head's skeleton still plays there.
    if (InventoryOnFloorObject* carried = ObjectInHands.Get())
    {
        carried->PutOnFloor(_placeToSetHandObject.Get());
        ObjectInHands = nullptr;
        if (CubeheadShell* cube = CubeHeadShell.Get())
            if (engine::AnimationState* state = cube->AnimationStateOf())
                state->ClearTrack(3);
    }
    // The form flips before the sound and the broadcast, so listeners to "switch" already read the
    // new one; leaving CubeHead sounds "poof_to_girl".
    _currentPlayerState = _currentPlayerState == ::PlayerState::CubeHead ? ::PlayerState::Girl : ::PlayerState::CubeHead;
    if (SoundHelperObject* sound = SoundHelper.Get())
        sound->OnSoundEvent(_currentPlayerState == ::PlayerState::Girl ? "poof_to_girl" : "poof_to_cube");
    if (engine::SkeletonAnimation* poof = PoofAnimator.Get(); poof && poof->GetAnimationState())
    {
        poof->GetAnimationState()->ClearTracks();
        poof->GetAnimationState()->SetAnimation(0, "animation", false);
    }
    AnimationCall.Invoke("switch", false, 0.0f);
}

void PlayerCharacter::AddToHands(InventoryOnFloorObject* obj)
{
    if (_currentPlayerState != ::PlayerState::CubeHead)
        return;
    ObjectInHands = obj;
    SetTransition(Transition::PlayerAnimating);
    AnimationCall.Invoke("grab_in", false, 0.0f);
}

// The place is stored first, so it is known while "grab_out" is handled. destroy travels as the
// event's second argument, and ObjectInHands stays set here.
void PlayerCharacter::RemoveFromHands(HandObjectPlaceLightup* place, bool destroy)
{
    _placeToSetHandObject = place;
    AnimationCall.Invoke("grab_out", destroy, 0.0f);
}

void PlayerCharacter::HardRemoveFromHands()
{
    InventoryOnFloorObject* carried = ObjectInHands.Get();
    if (!carried)
    {
        Log::Warning("HardRemoveFromHands: the player carries nothing");
        return;
    }
    carried->Usable = true;
    carried->PutOnFloor(_placeToSetHandObject.Get());
    ObjectInHands = nullptr;
}

bool PlayerCharacter::SaveConditionsHold() const
{
    InputController* input = InputController::Instance();
    if (!CanSwitch || PlayerServices::Ask(PlayerServices::FaderInProgress()))
        return false;
    return !input || (!input->Exception && !input->Blocked && !input->GlobalBlocked);
}

// The state is tested once, after the wait. If the block lifts during a cutscene, a talk, a mini
// cutscene or the way out, the routine ends without a checkpoint.
engine::Routine PlayerCharacter::SaveCheck()
{
    while (!SaveConditionsHold())
        co_await engine::NextFrame();
    if (!IsIn({StateID::PlayerCutscene, StateID::PlayerTalking, StateID::PlayerMiniCutscene, StateID::PlayerOut}))
        PlayerServices::Call(PlayerServices::CheckPointSave());
}

void PlayerCharacter::StartSaveCheck() { StartRoutine(SaveCheck()); }

// Does not wait or retry: after false the caller has to ask again.
bool PlayerCharacter::FastSaveCheck()
{
    if (!SaveConditionsHold() ||
        IsIn({StateID::PlayerCutscene, StateID::PlayerTalking, StateID::PlayerMiniCutscene, StateID::PlayerOut}))
        return false;
    PlayerServices::Call(PlayerServices::CheckPointSave());
    return true;
}

std::function<bool()>& PlayerCharacter::InventoryPanelOpen()
{
    static std::function<bool()> f;
    return f;
}

std::function<void()>& PlayerCharacter::PressInventoryButton()
{
    static std::function<void()> f;
    return f;
}
