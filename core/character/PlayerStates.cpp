// The player's states: idle (with its variants and checkpoints), long idle, walking, animating,
// walking out through an exit, cutscenes, hopping and talking.

#include "core/character/PlayerStates.h"

#include <cmath>

#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerServices.h"
#include "core/effects/EffectsPool.h"
#include "core/input/InputController.h"
#include "core/interaction/InteractableObject.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/ToWindowMove.h"
#include "core/speech/SpeechBubble.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"

using engine::Log;
using engine::Str;
using engine::Vector3;

namespace
{
float Now() { return engine::Time::time(); }

InputController* Input() { return InputController::Instance(); }

VerticeMovementMap* Map()
{
    InputController* i = Input();
    return i ? i->CurrentMap.Get() : nullptr;
}

engine::Transform* PlayerTransform(PlayerCharacter& p) { return p.Transform ? p.Transform.Get() : p.GetTransform(); }

// The tilt of a walker along a curve direction, folded into [-90, 90] degrees.
float TiltAngle(Vector3 direction)
{
    // Measured from the negative x axis, then folded by half turns so that walking either way
    // along a slope gives the same upright tilt. Direction (1, 1) gives 45 - 180 = -135, folded to
    // 45; (1, -1) gives -225, then 135, then -45; (-1, 0) gives 0.
    float a = std::atan2(direction.y, direction.x) - std::atan2(0.0f, -1.0f);
    float deg = a * 180.0f / 3.14159265358979f;
    while (deg > 180.0f)
        deg -= 360.0f;
    while (deg < -180.0f)
        deg += 360.0f;
    if (deg < -90.0f)
        deg += 180.0f;
    if (deg > 90.0f)
        deg -= 180.0f;
    return deg;
}

// The first edge around `at` that joins it and `other`.
Edge* EdgeJoining(VerticeMovementMap& map, int at, int other)
{
    // Edges with a missing end are skipped, and the order of the ends does not matter. When two
    // edges join the same pair, the first in the vertex's list is taken; null means the vertices
    // are not neighbours.
    Vertice* v = map.VerticeAt(at);
    if (!v)
        return nullptr;
    for (const auto& h : v->Edges)
    {
        Edge* e = h.Get();
        if (!e || !e->FirstVertice || !e->SecondVertice)
            continue;
        int a = e->FirstVertice->VerticeI, b = e->SecondVertice->VerticeI;
        if ((a == at && b == other) || (a == other && b == at))
            return e;
    }
    return nullptr;
}

void PlacePlayer(PlayerCharacter& p, VerticeMovementMap& map)
{
    // The map's edge and t are the real position, and the transform is derived from them. Without
    // an edge or curve the player stays where it is.
    Edge* edge = map.EdgeAt(map.CurrentPlayerEdge);
    if (!edge || !edge->Line)
        return;
    Vector3 pt = edge->Line->GetPoint(map.PlayerCurrentT);
    PlayerTransform(p)->SetPosition({pt.x, pt.y, edge->DepthAt(map.PlayerCurrentT)});
}

bool HintWindowBlocksReturn() { return PlayerServices::Ask(PlayerServices::HintWholeWindowActive()); }
} // namespace

// ---------------------------------------------------------------- idle

void PlayerCharacter::PlayerIdleState::DoBeforeEntering()
{
    // Subscribed ahead of the early return below, so leaving idle has a token to remove on that
    // path too. The controller is remembered because the token is valid for that instance.
    if (InputController* input = Input())
    {
        _clickToken = input->OnClick.Add([this] { OnHeld(); });
        _subscribedTo = input;
    }
    _lastClick = Now();
    VerticeMovementMap* map = Map();
    Vertice* v = map ? map->VerticeAt(map->CurrentPlayerVertice) : nullptr;
    // A vertex the player may not rest on sends it straight to that vertex's own target. No idle
    // animation plays, no idle times are drawn and no save check starts.
    if (v && !v->CanStayOn)
    {
        _playerCharacter.SetTarget(v->TargetIfCantStay, v->TargetIIfCantStay);
        return;
    }
    ::StayType stay = v ? v->StayType : ::StayType::Neutral;
    bool right = _playerCharacter.RightOriented;
    // A vertex of stay type Right wants the player facing right, Left the opposite, and Neutral
    // accepts both. A player on a moving object is left facing as it is.
    bool wrongWay = (stay == ::StayType::Right && !right) || (stay == ::StayType::Left && right);
    if (wrongWay && !_playerCharacter.OnMoveObject)
        _playerCharacter.AnimationCall.Invoke("turn", false, 0.0f);
    else
        _playerCharacter.AnimationCall.Invoke("idle", false, 0.0f);
    _enteredIdle = Now();
    float d = _playerCharacter.IdleDelta;
    // Drawn anew on each entry, so the variants do not come at fixed times: a ShortIdleTime of 5
    // with an IdleDelta of 1 gives something between 4 and 6 seconds.
    _toEnterFirstIdle = engine::Random::Range(_playerCharacter.ShortIdleTime - d, _playerCharacter.ShortIdleTime + d);
    _toEnterSecondIdle = engine::Random::Range(_playerCharacter.MiddleIdleTime - d, _playerCharacter.MiddleIdleTime + d);
    _toEndterThirdIdle = engine::Random::Range(_playerCharacter.LongIdleTime - d, _playerCharacter.LongIdleTime + d);
    _hadFirst = _hadSecond = false;
    _playerCharacter.StartSaveCheck();
}

void PlayerCharacter::PlayerIdleState::DoBeforeLeaving()
{
    // Removed from the remembered controller rather than the current instance, since the token
    // means nothing to another one.
    if (InputController* input = _subscribedTo.Get())
        input->OnClick.Remove(_clickToken);
    _subscribedTo = nullptr;
}

void PlayerCharacter::PlayerIdleState::OnHeld()
{
    // Input restarts the whole sequence from the short variant, but the times drawn on entry stay
    // in force.
    _lastClick = Now();
    _hadFirst = _hadSecond = false;
}

void PlayerCharacter::PlayerIdleState::ClearState()
{
    VerticeMovementMap* map = Map();
    // A player strictly between two vertices is sent on to its stored target; within 0.01 of
    // either end it counts as standing on the vertex and nothing is done.
    if (map && map->PlayerCurrentT > 0.01f && map->PlayerCurrentT < 0.99f)
        _playerCharacter.SetTarget(_playerCharacter.TargetEdge, _playerCharacter.TargetEdgeT);
}

void PlayerCharacter::PlayerIdleState::Act()
{
    if (_playerCharacter.ObjectInHands)
    {
        // Moving the mark each frame makes the waiting time count from the moment the hands become
        // empty.
        _lastClick = Now();
        return;
    }
    InputController* input = Input();
    // Unlike the case above, the clock keeps running here and during active effects, so a variant
    // that fell due meanwhile plays as soon as the obstacle is gone.
    if (input && (input->Blocked || input->Exception))
        return;
    if (EffectsPool* pool = EffectsPool::Instance(); pool && pool->HasActiveEffects())
        return;
    // All three waits count from this one moment, not from the previous variant. Drawn times of 5,
    // 12 and 20 give variants just after 5 and 12 seconds, and long idle after 20.
    float start = std::max(_enteredIdle, _lastClick);
    float now = Now();
    if (!_hadFirst)
    {
        if (now > start + _toEnterFirstIdle)
        {
            _playerCharacter.AnimationCall.Invoke("short_idle", false, 0.0f);
            _hadFirst = true;
        }
    }
    else if (!_hadSecond)
    {
        if (now > start + _toEnterSecondIdle)
        {
            _playerCharacter.AnimationCall.Invoke("middle_idle", false, 0.0f);
            _hadSecond = true;
        }
    }
    else if (now > start + _toEndterThirdIdle)
        _playerCharacter.SetTransition(Transition::PlayerLongIdle);
}

// ---------------------------------------------------------------- long idle

void PlayerCharacter::PlayerLongIdleState::DoBeforeEntering()
{
    if (!PlayerServices::Ask(PlayerServices::HintWindowActive()))
    {
        _playerCharacter.SetTransition(Transition::PlayerIdle);
        return;
    }
    _playerCharacter.AnimationCall.Invoke("long_idle", false, 0.0f);
    if (_playerCharacter.CurrentPlayerState() == ::PlayerState::Girl)
    {
        engine::Transform* t = PlayerTransform(_playerCharacter);
        Vector3 p = t->position();
        // Remembered before the depth is changed, because DoBeforeLeaving puts the girl back at
        // this value. The cube head's depth is not touched by this state.
        _startedZ = p.z;
        VerticeMovementMap* map = Map();
        if (map && !map->DontUseZ)
            t->SetPosition({p.x, p.y, map->GroundZ - 0.01f});
    }
}

void PlayerCharacter::PlayerLongIdleState::DoBeforeLeaving()
{
    if (_playerCharacter.CurrentPlayerState() == ::PlayerState::Girl)
    {
        engine::Transform* t = PlayerTransform(_playerCharacter);
        Vector3 p = t->position();
        t->SetPosition({p.x, p.y, _startedZ});
    }
}

void PlayerCharacter::PlayerLongIdleState::Reason()
{
    if (!engine::Input::GetMouseButton(0))
        return;
    // The two skeletons name their exit animation differently. The comparison keeps a held button
    // from restarting the exit each frame, which would stop it from ever completing. The state is
    // left when that animation's completion handler asks for idle.
    PlayerShell* body = _playerCharacter.ActiveBody();
    bool cube = body && body == static_cast<PlayerShell*>(_playerCharacter.CubeHeadShell.Get());
    std::string exitName = cube ? "01 - idle(long)_out" : "21 - idle_long_out";
    if (!body || body->CurrentAnimationName() != exitName)
        _playerCharacter.AnimationCall.Invoke("long_idle_out", false, 0.0f);
}

// ---------------------------------------------------------------- walking

bool PlayerCharacter::PlayerMovingState::CheckPlayerDirection() const
{
    ::InteractableObject* target = _playerCharacter.TargetInteractable.Get();
    // True means a turn is needed before the target can be used.
    if (!target)
        return false;
    engine::Transform* tt = target->Transform ? target->Transform.Get() : target->GetTransform();
    float objX = tt->position().x;
    float playerX = PlayerTransform(_playerCharacter)->position().x;
    // With equal x there is no side to face, so no turn is asked for; otherwise the walk could
    // wait on a turn that settles nothing.
    if (objX == playerX)
        return false;
    bool right = _playerCharacter.RightOriented;
    bool objectLeft = objX < playerX;
    bool backToObject = (right && objectLeft) || (!right && !objectLeft);
    // Some targets want the player's face and others the back. A player at x 5 facing right has an
    // object at x 3 behind it: that calls for a turn when NeedsPlayerRotation is set, and for none
    // when it is not.
    return target->NeedsPlayerRotation ? backToObject : !backToObject;
}

void PlayerCharacter::PlayerMovingState::UseTarget()
{
    ::InteractableObject* target = _playerCharacter.TargetInteractable.Get();
    if (!target)
        return;
    if (_playerCharacter.TargetPlayerMoveType == PlayerMoveType::Use)
        target->OnUse();
    else if (_playerCharacter.TargetPlayerMoveType == PlayerMoveType::Drop)
    {
        // The drop is delivered first and the inventory button pressed afterwards, and only while
        // the panel reports itself open. Both hooks may be unset, so they are tested before the
        // call.
        target->OnDropReached(_playerCharacter.TargetDroppingObject);
        auto& open = PlayerCharacter::InventoryPanelOpen();
        auto& press = PlayerCharacter::PressInventoryButton();
        if (open && open() && press)
            press();
    }
}

void PlayerCharacter::PlayerMovingState::EndWalk(const std::string& why)
{
    Log::Warning(Str(" walk ends: ", why));
    // An empty path counts as finished, so DoBeforeLeaving also forgets the target object. With
    // stops left over, the abandoned target would remain set.
    path.clear();
    pathI = 0;
    _playerCharacter.SetTransition(Transition::PlayerIdle);
}

void PlayerCharacter::PlayerMovingState::ComputeDirection()
{
    VerticeMovementMap* map = Map();
    Edge* edge = map ? map->EdgeAt(map->CurrentPlayerEdge) : nullptr;
    if (!edge)
        return;
    // t is 0 at FirstVertice and 1 at SecondVertice. On an edge from 4 to 7 with 4 as the next
    // stop the player moves towards smaller t, so the result is -1. With no stops left it heads
    // for the nearer end: t 0.7 gives 1.
    if (pathI < static_cast<int>(path.size()))
        Direction = edge->FirstVertice && edge->FirstVertice->VerticeI == path[static_cast<size_t>(pathI)] ? -1.0f : 1.0f;
    else
        Direction = map->PlayerCurrentT > 0.5f ? 1.0f : -1.0f;
}

void PlayerCharacter::PlayerMovingState::DoBeforeEntering()
{
    _startTurnTime = -0.4f;
    path.clear();
    pathI = 0;
    VerticeMovementMap* map = Map();
    Edge* targetEdge = map ? map->EdgeAt(_playerCharacter.TargetEdge) : nullptr;
    Edge* edge = map ? map->EdgeAt(map->CurrentPlayerEdge) : nullptr;
    if (!map || !targetEdge || !edge || !targetEdge->FirstVertice || !targetEdge->SecondVertice || !edge->FirstVertice ||
        !edge->SecondVertice)
    {
        EndWalk(Str("no walk graph edge for the target (edge ", _playerCharacter.TargetEdge, ")"));
        return;
    }
    // Walks end at vertices, so the target's t is rounded to an end: 0.7 means the second vertex,
    // while exactly 0.5 still means the first.
    int to = _playerCharacter.TargetEdgeT > 0.5f ? targetEdge->SecondVertice->VerticeI : targetEdge->FirstVertice->VerticeI;

    ::InteractableObject* target = _playerCharacter.TargetInteractable.Get();
    // The player already stands at the object, on the same edge and within 0.01 of its t, so no
    // path is needed.
    if (target && target->ConnectedToEdge.Get() == edge && std::fabs(map->PlayerCurrentT - target->EdgeT) < 0.01f)
    {
        if (CheckPlayerDirection())
        {
            // The path stays empty here. Once the turn releases CanSwitch, Act finds no stops
            // left, runs to the nearer end of the edge and lets Arrive use the target.
            _playerCharacter.AnimationCall.Invoke("turn", false, 0.0f);
            _startTurnTime = Now();
            return;
        }
        UseTarget();
        // Using the target may have started another state, such as an animation. Idle is requested
        // only if that did not happen, or the new state would be cut off.
        if (_playerCharacter.IsIn({StateID::PlayerIdle, StateID::PlayerMove}))
            _playerCharacter.SetTransition(Transition::PlayerIdle);
        return;
    }

    path = map->FindPath(map->CurrentPlayerVertice, to);
    pathI = 0;
    if (path.empty())
    {
        EndWalk(Str("vertex ", to, " cannot be reached"));
        return;
    }
    // A walk that replaces another may begin in the middle of an edge, so the path has to start at
    // one of that edge's ends. The end with the shorter way is put in front when the path lacks
    // it: 2 stops from vertex 3 against 3 stops from vertex 4 chooses 3. Equal lengths add
    // nothing.
    if (_playerCharacter.Fsm && _playerCharacter.Fsm->LastStateId() == StateID::PlayerMove)
    {
        std::vector<int> a = map->FindPath(edge->FirstVertice->VerticeI, to);
        std::vector<int> b = map->FindPath(edge->SecondVertice->VerticeI, to);
        int v = a.size() < b.size() ? edge->FirstVertice->VerticeI : edge->SecondVertice->VerticeI;
        if (std::find(path.begin(), path.end(), v) == path.end() && a.size() != b.size())
            path.insert(path.begin(), v);
    }
    else if (path[0] != edge->FirstVertice->VerticeI && path[0] != edge->SecondVertice->VerticeI)
    {
        // The player stands on a vertex, but the map still names an edge the path does not use.
        // The edge leading to the first stop takes its place before walking begins.
        Edge* onto = EdgeJoining(*map, path[0], map->CurrentPlayerVertice);
        if (!onto)
        {
            EndWalk(Str("no edge joins vertex ", path[0], " and vertex ", map->CurrentPlayerVertice));
            return;
        }
        map->CurrentPlayerEdge = onto->EdgeI;
        bool firstIsPath = onto->FirstVertice->VerticeI == path[0];
        // The player starts at the end opposite the first stop: if that stop is FirstVertice, t
        // begins at 1 and will fall to 0. The position in space stays at the shared vertex.
        map->PlayerCurrentT = firstIsPath ? 1.0f : 0.0f;
        map->CurrentPlayerVertice = firstIsPath ? onto->SecondVertice->VerticeI : onto->FirstVertice->VerticeI;
        edge = onto;
    }
    PlacePlayer(_playerCharacter, *map);
    // MoveType has to be set before the broadcast below, since the bodies' MoveKey builds the walk
    // animation's key from it.
    _playerCharacter.MoveType = edge->MoveType;
    ComputeDirection();
    // While a switch or a turn holds the lock, its animation must not be replaced by the walk; Act
    // waits for the same lock.
    if (_playerCharacter.CanSwitch)
        _playerCharacter.AnimationCall.Invoke("move", false, 0.0f);
    else
        Log::Info(" cant switch?");
}

void PlayerCharacter::PlayerMovingState::DoBeforeLeaving()
{
    // A finished walk drops its target, while one interrupted midway keeps it, so the object is
    // still known afterwards.
    if (pathI >= static_cast<int>(path.size()))
        _playerCharacter.TargetInteractable = nullptr;
    if (VerticeMovementMap* map = Map())
        PlacePlayer(_playerCharacter, *map);
}

void PlayerCharacter::PlayerMovingState::Reason()
{
    PlayerMoveType type = _playerCharacter.TargetPlayerMoveType;
    // A walk made to use or drop on something has no purpose once that object is gone, so it ends.
    // Plain walks have no target and are not affected.
    if ((type == PlayerMoveType::Use || type == PlayerMoveType::Drop) && !_playerCharacter.TargetInteractable)
        _playerCharacter.SetTransition(Transition::PlayerIdle);
}

bool PlayerCharacter::PlayerMovingState::TurnOntoNextEdge()
{
    VerticeMovementMap* map = Map();
    // pathI must already have been advanced, so the entry before it is the vertex just reached.
    // With path {3, 5} and pathI 1 the player is at 3 and needs the edge from 3 to 5.
    map->CurrentPlayerVertice = path[static_cast<size_t>(pathI - 1)];
    Edge* next = EdgeJoining(*map, path[static_cast<size_t>(pathI)], map->CurrentPlayerVertice);
    if (!next)
        return false;
    map->CurrentPlayerEdge = next->EdgeI;
    bool firstIsNext = next->FirstVertice->VerticeI == path[static_cast<size_t>(pathI)];
    // t starts at the end away from the next stop. If 5 is the edge's FirstVertice, t is 1 and
    // ComputeDirection below yields -1, so the order of these steps matters.
    map->PlayerCurrentT = firstIsNext ? 1.0f : 0.0f;
    map->CurrentPlayerVertice = firstIsNext ? next->SecondVertice->VerticeI : next->FirstVertice->VerticeI;
    _playerCharacter.MoveType = next->MoveType;
    ComputeDirection();
    // Asked for again on each edge because the new edge may have another move type, and with it
    // another walk animation.
    _playerCharacter.AnimationCall.Invoke("move", false, 0.0f);
    return true;
}

void PlayerCharacter::PlayerMovingState::Arrive()
{
    VerticeMovementMap* map = Map();
    if (_playerCharacter.TargetInteractable && CheckPlayerDirection())
    {
        _playerCharacter.AnimationCall.Invoke("turn", false, 0.0f);
        // Takes back the step Act has just counted. With a path of 2 stops pathI goes from 2 to 1,
        // and after the turn Act raises it to 2 again and comes back here, this time facing the
        // right way.
        pathI -= 1;
        return;
    }
    Edge* edge = map->EdgeAt(map->CurrentPlayerEdge);
    // The map's vertex must follow the end reached, since the next path search and the idle state
    // both start from it.
    if (edge && edge->FirstVertice && edge->SecondVertice)
        map->CurrentPlayerVertice =
            map->PlayerCurrentT < 0.5f ? edge->FirstVertice->VerticeI : edge->SecondVertice->VerticeI;
    if (PlayerServices::Ask(PlayerServices::HintPageOpen()))
    {
        // Copied before the transition, because entering idle may begin something that changes
        // Direction.
        bool backwards = Direction < 0;
        // Idle comes first: entering it broadcasts "idle" or "turn", which would replace the
        // "pip-boy" animation if that were asked for earlier. The target is not used while the
        // hint page is open.
        _playerCharacter.SetTransition(Transition::PlayerIdle);
        if (backwards)
            _playerCharacter.AnimationCall.Invoke("pip-boy", false, 0.0f);
        return;
    }
    UseTarget();
    // Checked after UseTarget, so a state the target has just started is kept.
    if (_playerCharacter.CurrentStateID() == StateID::PlayerMove)
        _playerCharacter.SetTransition(Transition::PlayerIdle);
}

void PlayerCharacter::PlayerMovingState::Act()
{
    // A walk restored in the middle of an edge goes on once the restored screen is shown, from the
    // point where it was saved.
    if (!_playerCharacter.CanSwitch || PlayerServices::Ask(PlayerServices::RestoreInProgress()))
        return;
    VerticeMovementMap* map = Map();
    Edge* edge = map ? map->EdgeAt(map->CurrentPlayerEdge) : nullptr;
    if (!edge || !edge->Line)
    {
        EndWalk("the player stands on no edge with a curve");
        return;
    }
    ComputeDirection();
    // A reference into the map: each change below moves the player for all code that reads
    // PlayerCurrentT, and it is what a later walk starts from.
    float& t = map->PlayerCurrentT;
    bool atEnd = (Direction < 0 && t <= 0.0f) || (Direction > 0 && t >= 1.0f);
    if (atEnd)
    {
        pathI += 1;
        // A step can overshoot, for instance from 0.98 to 1.03; t is brought back to the exact end
        // before arrival or the next edge is handled.
        t = Direction < 0 ? 0.0f : 1.0f;
        if (pathI >= static_cast<int>(path.size()))
        {
            Arrive();
            return;
        }
        if (!TurnOntoNextEdge())
        {
            EndWalk(Str("no edge joins vertex ", path[static_cast<size_t>(pathI)], " and vertex ",
                        map->CurrentPlayerVertice));
            return;
        }
        // TurnOntoNextEdge has changed the map's edge, so the speed and curve used below must come
        // from the new one.
        edge = map->EdgeAt(map->CurrentPlayerEdge);
    }
    // Scaled by frame time to keep the pace independent of the frame rate. A frame of 0.02 seconds
    // at MovementSpeed 1 gives 0.06, or 0.048 with an object in hands.
    float desired = engine::Time::deltaTime() * 3.0f * edge->MovementSpeed;
    if (_playerCharacter.ObjectInHands)
        desired *= 0.8f;
    float s = edge->Line->ProduceLinearTForward(t, desired, Direction);
    // The step gets its sign here, after the edge's local speed and the player's multiplier have
    // scaled it.
    t += edge->SpeedAt(t) * Direction * _playerCharacter.MoveSpeedMultiplier * s;

    engine::Transform* pt = PlayerTransform(_playerCharacter);
    float angle = edge->RotatePlayerToEdge ? TiltAngle(edge->Line->GetDirection(t)) : 0.0f;
    pt->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));

    Vector3 p = edge->Line->GetPoint(t);
    Vector3 next{p.x, p.y, edge->DepthAt(t)};
    // Read before the new position is written, as the comparison needs the old x. A move straight
    // up or down changes no x and so asks for no turn.
    float x = pt->position().x;
    bool right = _playerCharacter.RightOriented;
    if ((next.x < x && right) || (next.x > x && !right))
        _playerCharacter.AnimationCall.Invoke("turn", false, 0.0f);
    Vector3 scale = pt->localScale();
    // RightOriented is read again and not taken from the copy above, because the turn just
    // requested may have changed it. The absolute value keeps the size and replaces just the sign.
    scale.x = _playerCharacter.RightOriented ? std::fabs(scale.x) : -std::fabs(scale.x);
    pt->SetLocalScale(scale);
    pt->SetPosition(next);
}

// ---------------------------------------------------------------- animating

PlayerCharacter::PlayerAnimatingState::PlayerAnimatingState(PlayerCharacter& p)
    : PlayerStateBase(p, StateID::PlayerAnimating)
{
    // Subscribed for the player's whole life, not just while this state runs, so each broadcast
    // key restarts the clock that this state and the hopping state measure against.
    PlayerCharacter* owner = &p;
    p.AnimationCall.Add([owner](std::string, bool, float) { owner->LastImportantAnimationStartTime = Now(); });
}

// Covers animations set directly on the skeleton without a broadcast; otherwise the wait would
// count from some older request.
void PlayerCharacter::PlayerAnimatingState::DoBeforeEntering() { _playerCharacter.LastImportantAnimationStartTime = Now(); }

// A longer delay therefore applies to one stay in this state. A caller with its own delay has to
// set it after the transition, as SetSituativeAnimation does.
void PlayerCharacter::PlayerAnimatingState::DoBeforeLeaving() { _playerCharacter.AnimatingStateDelay = 0.1f; }

void PlayerCharacter::PlayerAnimatingState::Reason()
{
    PlayerShell* body = _playerCharacter.ActiveBody();
    if (!body || body->CurrentAnimationName().empty())
        return;
    InputController* input = Input();
    float duration = body->CurrentAnimationDuration();
    // While input is blocked or the animation is shorter than 0.1 seconds, the timer does not end
    // the state; a completion handler still can.
    if ((input && input->Blocked) || duration < 0.1f)
        return;
    // A 1.5 second animation with the usual 0.1 delay ends after more than 1.6 seconds. An open
    // hint window holds the player here for as long as it is shown.
    if (Now() - _playerCharacter.LastImportantAnimationStartTime > duration + _playerCharacter.AnimatingStateDelay &&
        !HintWindowBlocksReturn())
        _playerCharacter.SetTransition(Transition::PlayerIdle);
}

// ---------------------------------------------------------------- walking out and in

void PlayerCharacter::PlayerMovingOutState::DoBeforeEntering()
{
    // Set before "move" is broadcast, for the same reason as in the walking state: the animation
    // key depends on it.
    if (ToWindowMove* exit = ConnectedMove.Get())
        _playerCharacter.MoveType = exit->MoveType;
    _playerCharacter.AnimationCall.Invoke("move", false, 0.0f);
    // Walking forwards starts at the spline's beginning, walking backwards at its end.
    _t = Direction > 0 ? 0.0f : 1.0f;
}

void PlayerCharacter::PlayerMovingOutState::DoBeforeLeaving()
{
    // This state can be left in the middle of a turn, whose completion may then not come; clearing
    // both flags keeps the next walk from being stuck.
    _playerCharacter.CanSwitch = true;
    _playerCharacter.Around = false;
}

void PlayerCharacter::PlayerMovingOutState::Reason()
{
    // Just the backward walk finishes here, on reaching the start of the spline. A forward walk is
    // not ended by this state itself, so its end has to be requested elsewhere.
    if (Direction < 0 && _t <= 0.01f)
    {
        if (ToWindowMove* exit = ConnectedMove.Get())
            exit->Switch();
        _playerCharacter.SetTransition(Transition::PlayerIdle);
    }
}

void PlayerCharacter::PlayerMovingOutState::Act()
{
    BezierSpline* spline = Spline.Get();
    ToWindowMove* exit = ConnectedMove.Get();
    if (!spline)
        return;
    _t += Direction * spline->ProduceLinearTForward(_t, engine::Time::deltaTime() * 3.0f * MoveSpeed, Direction);
    Vector3 p = spline->GetPoint(_t);
    engine::Transform* pt = PlayerTransform(_playerCharacter);
    float z = pt->position().z;
    // The settings come from the exit the player is walking on: its own when going forwards, those
    // of the connected window when coming back. Without one, the depth stays as it is and the
    // player remains upright.
    ToWindowMove* inPlay = exit ? (Direction > 0 ? exit : exit->ConnectedWindow.Get()) : nullptr;
    // The switch for using a new depth is read from this exit in both directions, while the depth
    // itself comes from the exit in play.
    if (exit && exit->UseNewPosZ && inPlay)
        z = inPlay->PosZ;
    pt->SetPosition({p.x, p.y, z});
    float angle = inPlay && inPlay->RotatePlayerToEdge ? TiltAngle(spline->GetDirection(_t)) : 0.0f;
    pt->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
}

// ---------------------------------------------------------------- cutscenes

void PlayerCharacter::PlayerInCutsceneState::DoBeforeEntering()
{
    engine::Cursor::SetVisible(false);
    _t = Now();
}

void PlayerCharacter::PlayerInCutsceneState::DoBeforeLeaving()
{
    engine::Cursor::SetVisible(true);
    // Back to the scene root, so the player no longer follows an object it was attached to during
    // the cutscene.
    PlayerTransform(_playerCharacter)->SetParent(nullptr);
}

void PlayerCharacter::PlayerInCutsceneState::Reason()
{
    // The limit is a point on the game clock, not a length, so whoever starts a cutscene must set
    // it to the current time plus the duration.
    if (Now() > _playerCharacter.TimeForCutsceneToComplete)
        _playerCharacter.SetTransition(Transition::PlayerIdle);
}

void PlayerCharacter::PlayerInMiniCutsceneState::DoBeforeEntering() { _t = Now(); }

void PlayerCharacter::PlayerInMiniCutsceneState::Reason()
{
    if (Now() > _playerCharacter.TimeForCutsceneToComplete)
        _playerCharacter.SetTransition(Transition::PlayerIdle);
}

// ---------------------------------------------------------------- hopping

void PlayerCharacter::PlayerObjectMovingState::DoBeforeEntering()
{
    // Switched off for the hop and on again in DoBeforeLeaving; the two must stay paired. The hook
    // may be unset, and then the colliders are left alone.
    if (SetHopCollidersEnabled)
        SetHopCollidersEnabled(false);
}

void PlayerCharacter::PlayerObjectMovingState::DoBeforeLeaving()
{
    if (SetHopCollidersEnabled)
        SetHopCollidersEnabled(true);
}

void PlayerCharacter::PlayerObjectMovingState::Act()
{
    PlayerShell* body = _playerCharacter.ActiveBody();
    if (!body || body->CurrentAnimationName().empty())
        return;
    InputController* input = Input();
    float duration = body->CurrentAnimationDuration();
    if ((input && input->Blocked) || duration < 0.1f)
        return;
    // Uses the same timing as the animating state, but broadcasts "idle" and stays in this state.
    // The broadcast restamps the clock, so the request is repeated after another full duration and
    // not on each frame.
    if (Now() - _playerCharacter.LastImportantAnimationStartTime > duration + _playerCharacter.AnimatingStateDelay &&
        !HintWindowBlocksReturn())
        _playerCharacter.AnimationCall.Invoke("idle", false, 0.0f);
}

// ---------------------------------------------------------------- talking

void PlayerCharacter::PlayerTalkingState::DoBeforeEntering() { _playerCharacter.AnimationCall.Invoke("idle", false, 0.0f); }

void PlayerCharacter::PlayerTalkingState::Reason()
{
    SpeechBubble* bubble = _playerCharacter.CurrentSpeechBubble.Get();
    // The talk lasts as long as its bubble is visible. A missing bubble, or one hidden through a
    // parent object, ends it, so the player cannot remain stuck here.
    if (!bubble || !bubble->GetGameObject()->ActiveInHierarchy())
        _playerCharacter.SetTransition(Transition::PlayerIdle);
}
