/*
 * Carries the girl along a chain of places, one jump at a time. A click or an arrival enters
 * ProcessPlaceClick, which starts the Wait routine through StartHop, or stores the target for
 * Update to start once she is free. Wait turns her if needed, plays the jump, and then either
 * settles her on the new place or hands her back to the walk graph in LandOnGround.
 * CurrentlyOnPlace keeps its old value until the jump is over, because the steps compare it with
 * the target to tell up from down. After the hop fields change, HopStateChanged is called so that
 * a subclass can copy them.
 */
#include "core/movement/AnMovementMainObject.h"

#include <cstdlib>

#include "core/audio/SoundHelperObject.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerStates.h"
#include "core/input/InputController.h"
#include "core/movement/AnMovementPlace.h"
#include "core/movement/Edge.h"
#include "core/movement/VerticeMovementMap.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"

using engine::Log;
using engine::Str;

ENGINE_DEFINE_CLASS(AnMovementMainObject, "AnMovementMainObject")
{
    builder.Field("Places", &AnMovementMainObject::Places).DontSave();
    builder.Field("CurrentlyOnPlace", &AnMovementMainObject::CurrentlyOnPlace);
    builder.Field("TargetPlace", &AnMovementMainObject::TargetPlace);
    builder.Field("EdgeToSetPlayerOnEnd", &AnMovementMainObject::EdgeToSetPlayerOnEnd).DontSave();
    builder.Field("EdgeTToSetPlayerOnEnd", &AnMovementMainObject::EdgeTToSetPlayerOnEnd).DontSave();
    builder.Field("CollidersToDisable", &AnMovementMainObject::CollidersToDisable).DontSave();
    builder.Field("IsPlayerOn", &AnMovementMainObject::IsPlayerOn);
    builder.Field("PlayerJumping", &AnMovementMainObject::PlayerJumping);
    // Saved too, so a click that was still waiting at the save is started by Update after the
    // restore.
    builder.Private("_pendingTarget", &AnMovementMainObject::_pendingTarget);
    // After the player, whose start-up builds the state machine that a restored chain asks for.
    builder.ExecutionOrder(1);
}

namespace
{
// Waited only when CheckoutRotation asks for a turn, so that the turn is seen before the jump key
// replaces it.
constexpr float kTurnBeforeJumpSeconds = 0.566f;
// Waited inside Wait while its HopGuard is alive, so input stays blocked during this turn as well.
constexpr float kTurnAfterLandingSeconds = 1.0f;
// Used only when the girl's table lacks a jump and its animation has no length either.
constexpr float kFallbackJumpSeconds = 1.0f;
} // namespace

// ---------------------------------------------------------------- the player and the girl

PlayerCharacter* AnMovementMainObject::Player() { return PlayerCharacter::Instance(); }

GirlShell* AnMovementMainObject::Girl()
{
    PlayerCharacter* p = Player();
    return p ? p->GirlShell.Get() : nullptr;
}

// The player's Transform field wins over the component's own transform. Reads and writes of the
// position both come through here, so they act on the same one.
engine::Transform* AnMovementMainObject::PlayerTransform()
{
    PlayerCharacter* p = Player();
    if (!p)
        return nullptr;
    return p->Transform ? p->Transform.Get() : p->GetTransform();
}

void AnMovementMainObject::PutPlayerAt(engine::Vector3 position)
{
    if (engine::Transform* t = PlayerTransform())
        t->SetPosition(position);
}

void AnMovementMainObject::Broadcast(const char* key)
{
    if (PlayerCharacter* p = Player())
        p->AnimationCall.Invoke(key, false, 0.0f);
}

// An animation changes only what it has keys for, so leftovers of the previous one are cleared
// here. It has to run before the next animation is applied, or it would wipe that pose.
void AnMovementMainObject::ResetGirlPose()
{
    GirlShell* girl = Girl();
    engine::SkeletonAnimation* skeleton = girl ? girl->Animator.Get() : nullptr;
    if (skeleton && skeleton->GetSkeleton())
        skeleton->GetSkeleton()->SetToSetupPose();
}

// Advancing by zero seconds applies the animation just broadcast without moving its time on, so a
// moved player is not drawn for a frame in the old pose.
void AnMovementMainObject::ApplyGirlNow()
{
    GirlShell* girl = Girl();
    if (engine::SkeletonAnimation* skeleton = girl ? girl->Animator.Get() : nullptr)
        skeleton->Advance(0.0f);
}

// Any name that contains "idle" counts as free, while the walk-jump must match exactly. Without a
// girl the answer is true, so a click is stored instead of starting a hop.
bool AnMovementMainObject::GirlIsBusy()
{
    GirlShell* girl = Girl();
    if (!girl)
        return true;
    std::string name = girl->CurrentAnimationName();
    return name.find("idle") == std::string::npos && name != "04 - walk_jump";
}

// ---------------------------------------------------------------- places

AnMovementPlace* AnMovementMainObject::PlaceAt(int index) const
{
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // empty handle at a valid index ends in the same error and null as an index outside the chain.
    AnMovementPlace* place =
        index >= 0 && static_cast<size_t>(index) < Places.Length() ? Places[static_cast<size_t>(index)].Get() : nullptr;
    if (!place)
        Log::Error(Str("AnMovementMainObject '", GetGameObject()->Path(), "' has no place ", index));
    return place;
}

void AnMovementMainObject::SetPlaceCollidersOff()
{
    for (const auto& place : Places)
        if (AnMovementPlace* p = place.Get())
            p->SetColliderEnabled(false);
}

// Only switches colliders on, so the others must have been switched off before. On a chain of
// four, place 1 opens 0 and 2, and the top place 3 opens only 2.
void AnMovementMainObject::EnableNeighbours(int index)
{
    for (int n : {index - 1, index + 1})
        if (n >= 0 && static_cast<size_t>(n) < Places.Length())
            if (AnMovementPlace* p = Places[static_cast<size_t>(n)].Get())
                p->SetColliderEnabled(true);
}

void AnMovementMainObject::BindToObjectMoveState(PlayerCharacter& player)
{
    PlayerCharacter::PlayerObjectMovingState* state = player.playerObjectMovingState;
    if (!state)
        return;
    state->ObjectToMoveOn = this;
    engine::Handle<AnMovementMainObject> self(this);
    engine::Handle<PlayerCharacter> owner(&player);
    // The player's state keeps this callback and may outlive the chain, so it captures handles and
    // looks each object up again on every call.
    state->SetHopCollidersEnabled = [self, owner](bool enabled) {
        if (PlayerCharacter* p = owner.Get())
            if (GirlShell* girl = p->GirlShell.Get())
                if (engine::Component* c = girl->Collider.Get())
                    c->SetEnabled(enabled);
        if (AnMovementMainObject* chain = self.Get())
            for (const auto& collider : chain->CollidersToDisable)
                if (engine::Collider2D* c = collider.Get())
                    c->SetEnabled(enabled);
    };
}

// ---------------------------------------------------------------- start-up and clicks

void AnMovementMainObject::Start()
{
    int count = static_cast<int>(Places.Length());
    // With five places a restored 7 becomes 1 and a restored -2 becomes 0. An empty chain also
    // comes through here, because 0 is not below its count, and ends on 0.
    if (CurrentlyOnPlace < 0 || CurrentlyOnPlace >= count)
    {
        // A restored place the chain does not have: a place above the top goes back to the chain's
        // first place above ground, a negative one means off the chain.
        int start = CurrentlyOnPlace > 0 && count > 1 ? 1 : 0;
        Log::Error(Str("AnMovementMainObject '", GetGameObject()->Path(), "': restored place ", CurrentlyOnPlace,
                       " is not on the chain of ", count, " places; the player is put on place ", start));
        CurrentlyOnPlace = start;
        if (start > 0)
        {
            if (AnMovementPlace* place = PlaceAt(start))
                PutPlayerAt(place->GetTransform()->position());
            // The same flag that AnMovementPlace::OnUse sets when the girl climbs on from the
            // ground.
            if (PlayerCharacter* p = Player())
                p->OnMoveObject = true;
            IsPlayerOn = true;
        }
        else
            IsPlayerOn = false;
        HopStateChanged();
    }
    // Place 0 means the player stands on the walk graph, so there is no object-move state to
    // rebuild.
    if (CurrentlyOnPlace <= 0)
        return;
    PlayerCharacter* player = Player();
    if (!player)
        return;
    // The state gets its chain before the transition enters it, the same order as in
    // AnMovementPlace::OnUse.
    BindToObjectMoveState(*player);
    player->SetTransition(Transition::PlayerObjectMove);
    Broadcast("idle");
    SetPlaceCollidersOff();
    EnableNeighbours(CurrentlyOnPlace);
    if (AnMovementPlace* place = PlaceAt(CurrentlyOnPlace); place && place->RightOriented != player->RightOriented)
        player->SwitchScaling();
}

// Every place is made unclickable before the routine starts, and TargetPlace is passed on to a
// subclass before the first wait.
void AnMovementMainObject::StartHop(int index)
{
    SetPlaceCollidersOff();
    TargetPlace = index;
    HopStateChanged();
    StartRoutine(Wait(index));
}

void AnMovementMainObject::ProcessPlaceClick(int index)
{
    if (GirlIsBusy())
    {
        _pendingTarget = index;
        HopStateChanged();
        return;
    }
    StartHop(index);
}

void AnMovementMainObject::Update()
{
    if (_pendingTarget < 0)
        return;
    // Tested before the busy check, so a stored 2 is dropped as soon as CurrentlyOnPlace is 2,
    // even while the girl is still moving.
    if (_pendingTarget == CurrentlyOnPlace)
    {
        _pendingTarget = -1;
        HopStateChanged();
        return;
    }
    if (GirlIsBusy())
        return;
    int target = _pendingTarget;
    // Cleared before StartHop, whose HopStateChanged then copies the empty value. Left set, it
    // could start the same hop again in a later frame.
    _pendingTarget = -1;
    StartHop(target);
}

// ---------------------------------------------------------------- the hop

AnMovementMainObject::HopGuard::HopGuard(AnMovementMainObject& chain) : _chain(&chain), _input(InputController::Instance())
{
    if (InputController* input = _input.Get())
        input->GlobalBlocked = true;
    chain.PlayerJumping = true;
    chain.HopStateChanged();
}

// Runs when the routine's frame is destroyed, at its end or when it is stopped midway. The input
// or the chain may be gone by then, hence the handles.
AnMovementMainObject::HopGuard::~HopGuard()
{
    if (InputController* input = _input.Get())
        input->GlobalBlocked = false;
    if (AnMovementMainObject* chain = _chain.Get())
    {
        chain->PlayerJumping = false;
        chain->HopStateChanged();
    }
}

engine::Routine AnMovementMainObject::CheckoutRotation(int index)
{
    AnMovementPlace* target = PlaceAt(index);
    AnMovementPlace* current = PlaceAt(CurrentlyOnPlace);
    PlayerCharacter* player = Player();
    if (!target || !current || !player)
        co_return;
    bool up = CurrentlyOnPlace < index;
    bool wanted;
    // Going up from 1 to 2, place 2's TurnBeforeJumpTo decides; going down from 2 to 1, place 2's
    // TurnBeforeJumpFrom does. In both cases it is the target that says whether fixed settings
    // apply.
    if (target->FixedRotationSettings)
        wanted = up ? target->TurnBeforeJumpTo : current->TurnBeforeJumpFrom;
    else
    {
        AnMovementPlace* ground = PlaceAt(0);
        // On a chain of four, leaving place 3 turns her every time, 2 to 1 does not, and 1 to 0
        // does only when the ground place faces the other way than the player.
        wanted = CurrentlyOnPlace == static_cast<int>(Places.Length()) - 1 ||
                 (index == 0 && ground && ground->RightOriented != player->RightOriented);
    }
    if (!wanted)
        co_return;
    Broadcast("turn");
    co_await engine::WaitForSeconds(kTurnBeforeJumpSeconds);
}

engine::Routine AnMovementMainObject::Jump(int index)
{
    AnMovementPlace* target = PlaceAt(index);
    AnMovementPlace* current = PlaceAt(CurrentlyOnPlace);
    if (!target || !current)
        co_return;
    bool up = CurrentlyOnPlace < index;
    // The animation belongs to the upper place of the two in a single step, the sound to the
    // target. From 2 down to 1 this takes AnimationDownStr of place 2 but SoundDownStr of place 1.
    std::string key = up ? target->AnimationStr : current->AnimationDownStr;
    const std::string& sound = up ? target->SoundStr : target->SoundDownStr;
    PlayerCharacter* player = Player();
    if (player)
        player->AnimationCall.Invoke(key, false, 0.0f);
    if (SoundHelperObject* voice = player ? player->GirlSoundObject.Get() : nullptr; voice && !sound.empty())
        voice->OnSoundEvent(sound);
    ApplyGirlNow();
    GirlShell* girl = Girl();
    // Find gives a pointer, so an entry of 0 seconds counts as found and does not lead to the
    // fallback.
    const float* seconds = girl ? girl->JumpAnimationsToTimeWait.Find(key) : nullptr;
    float wait = seconds ? *seconds : 0.0f;
    if (!seconds)
    {
        // Without a time the hop waits for the jump animation itself, so input is not held for good.
        float duration = girl ? girl->CurrentAnimationDuration() : 0.0f;
        // A 1.4 second animation gives a wait of 1.4; a missing girl or a length of 0 gives
        // kFallbackJumpSeconds.
        wait = duration > 0.0f ? duration : kFallbackJumpSeconds;
        Log::Error(Str("AnMovementMainObject '", GetGameObject()->Path(), "': the girl's JumpAnimationsToTimeWait has no '",
                       key, "'; the hop waits ", wait, " s"));
    }
    co_await engine::WaitForSeconds(wait);
}

void AnMovementMainObject::LandOnGround()
{
    CurrentlyOnPlace = 0;
    PlayerCharacter* player = Player();
    if (player)
        player->OnMoveObject = false;
    Edge* edge = EdgeToSetPlayerOnEnd.Get();
    InputController* input = InputController::Instance();
    // The walk graph keeps the player's position as an edge and a T along it. Both must name the
    // point where the transform is put below, or the next walk would start elsewhere.
    if (VerticeMovementMap* map = input ? input->CurrentMap.Get() : nullptr; map && edge)
    {
        map->CurrentPlayerEdge = edge->EdgeI;
        map->PlayerCurrentT = EdgeTToSetPlayerOnEnd;
    }
    if (edge && edge->Line)
        if (engine::Transform* t = PlayerTransform())
        {
            engine::Vector3 at = edge->Line->GetPoint(EdgeTToSetPlayerOnEnd);
            // Only x and y come from the line; the player keeps the z she had.
            t->SetPosition({at.x, at.y, t->position().z});
        }
    if (!edge)
        Log::Error(Str("AnMovementMainObject '", GetGameObject()->Path(), "' has no EdgeToSetPlayerOnEnd"));
    if (player)
        player->SetTransition(Transition::PlayerIdle);
    IsPlayerOn = false;
    // Called after place and flag have both changed, so a copy never pairs place 0 with a player
    // still on the chain.
    HopStateChanged();
}

// One of the two keys is broadcast in either case, so the jump animation is followed by something.
bool AnMovementMainObject::FacePlace(int index)
{
    AnMovementPlace* place = PlaceAt(index);
    PlayerCharacter* player = Player();
    bool turn = place && player && place->RightOriented != player->RightOriented;
    Broadcast(turn ? "turn" : "idle");
    return turn;
}

engine::Routine AnMovementMainObject::Wait(int index)
{
    HopGuard guard(*this);
    co_await CheckoutRotation(index);
    // Going down, the player is moved to the lower place first and the jump plays from there;
    // going up, it plays from the old place and she is moved afterwards.
    if (index < CurrentlyOnPlace)
    {
        if (AnMovementPlace* target = PlaceAt(index))
            PutPlayerAt(target->GetTransform()->position());
        ResetGirlPose();
    }
    co_await Jump(index);
    if (index <= 0)
    {
        LandOnGround();
        co_return;
    }
    // A longer hop, such as 1 to 3, leaves CurrentlyOnPlace as it was, and the player is then put
    // at the place that field names.
    if (std::abs(index - CurrentlyOnPlace) <= 1)
    {
        CurrentlyOnPlace = index;
        EnableNeighbours(index);
    }
    if (AnMovementPlace* place = PlaceAt(CurrentlyOnPlace))
        PutPlayerAt(place->GetTransform()->position());
    ResetGirlPose();
    bool turned = FacePlace(index);
    ApplyGirlNow();
    IsPlayerOn = true;
    HopStateChanged();
    if (turned)
        co_await engine::WaitForSeconds(kTurnAfterLandingSeconds);
}
