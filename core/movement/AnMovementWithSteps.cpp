/*
 * Adds short walks before and after the jump to the hop of the base chain. Its Wait replaces the
 * base routine but reuses the base's guard, turn, jump and landing steps. The hop fields are
 * mirrored into a helper component through HopStateChanged and read back in Start, which is how
 * they survive a save.
 */
#include "core/movement/AnMovementWithSteps.h"

#include <cmath>
#include <cstdlib>

#include "core/character/PlayerCharacter.h"
#include "core/movement/AnMovementPlace.h"
#include "core/movement/AnMovementSaveHelper.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(AnMovementWithSteps, "AnMovementWithSteps") {}

ENGINE_DEFINE_CLASS(AnMovementSaveHelper, "AnMovementSaveHelper")
{
    builder.Field("CurrentlyOnPlace", &AnMovementSaveHelper::CurrentlyOnPlace);
    builder.Field("TargetPlace", &AnMovementSaveHelper::TargetPlace);
    builder.Field("IsPlayerOn", &AnMovementSaveHelper::IsPlayerOn);
    builder.Field("PlayerJumping", &AnMovementSaveHelper::PlayerJumping);
    builder.Field("_pendingTarget", &AnMovementSaveHelper::_pendingTarget);
}

namespace
{
constexpr float kStartDistance = 0.3f;
constexpr float kCloseEnough = 0.02f;
} // namespace

void AnMovementWithSteps::Awake()
{
    // Present before any checkpoint, and before a restore writes its fields.
    _saved = GetComponent<AnMovementSaveHelper>();
    // Only a newly added helper is filled from the chain's fields; one that already exists keeps
    // its values for Start to read.
    if (!_saved)
    {
        _saved = GetGameObject()->AddComponent<AnMovementSaveHelper>();
        HopStateChanged();
    }
}

void AnMovementWithSteps::Start()
{
    // Copied before the base Start runs, because that decides from CurrentlyOnPlace whether to put
    // the player back on the chain.
    if (AnMovementSaveHelper* saved = _saved.Get())
    {
        CurrentlyOnPlace = saved->CurrentlyOnPlace;
        TargetPlace = saved->TargetPlace;
        IsPlayerOn = saved->IsPlayerOn;
        PlayerJumping = saved->PlayerJumping;
        _pendingTarget = saved->_pendingTarget;
    }
    AnMovementMainObject::Start();
}

void AnMovementWithSteps::HopStateChanged()
{
    AnMovementSaveHelper* saved = _saved.Get();
    if (!saved)
        return;
    saved->CurrentlyOnPlace = CurrentlyOnPlace;
    saved->TargetPlace = TargetPlace;
    saved->IsPlayerOn = IsPlayerOn;
    saved->PlayerJumping = PlayerJumping;
    saved->_pendingTarget = _pendingTarget;
}

engine::Routine AnMovementWithSteps::WalkSegment(engine::Transform* from, engine::Transform* to)
{
    engine::Handle<engine::Transform> start(from), end(to);
    PutPlayerAt(from->position());
    ResetGirlPose();
    Broadcast("move0");
    ApplyGirlNow();
    // Equal values let the loop run at least once; both are replaced by measured distances in the
    // first pass.
    float last = kStartDistance, now = kStartDistance;
    engine::Vector3 step = (to->localPosition() - from->localPosition()).Normalized();
    // Stops once a step has increased the x distance, which means the end was passed: 0.05 before
    // and 0.07 after ends the walk. Otherwise it stops within kCloseEnough, and the player is then
    // set exactly on the end.
    while (!(now > last))
    {
        engine::Transform* player = PlayerTransform();
        // The end point is checked again on each pass, since it may have been destroyed during the
        // frame wait.
        if (!player || !end)
            co_return;
        last = std::fabs(end->position().x - player->position().x);
        player->Translate(player->TransformDirection(step * (engine::Time::deltaTime() * kWalkSpeed)));
        now = std::fabs(player->position().x - end->position().x);
        co_await engine::NextFrame();
        if (now <= kCloseEnough)
            break;
    }
    if (end)
        PutPlayerAt(end->position());
    co_await engine::NextFrame();
}

engine::Routine AnMovementWithSteps::checkoutMoveBeforeJump(int index)
{
    AnMovementPlace* current = PlaceAt(CurrentlyOnPlace);
    if (!current)
        co_return;
    bool up = CurrentlyOnPlace < index;
    // From 1 to 2 she walks place 1's UpStart to UpEnd, from 1 to 0 its DownStart to DownEnd. If
    // either point is missing, the jump follows without a walk.
    engine::Transform* from = (up ? current->UpStart : current->DownStart).Get();
    engine::Transform* to = (up ? current->UpEnd : current->DownEnd).Get();
    if (from && to)
        co_await WalkSegment(from, to);
}

void AnMovementWithSteps::defaultAfterJumpPosition(int index)
{
    if (AnMovementPlace* place = PlaceAt(index))
        PutPlayerAt(place->GetTransform()->position());
    ResetGirlPose();
    Broadcast("idle");
    ApplyGirlNow();
}

engine::Routine AnMovementWithSteps::checkoutMoveAfterJump(int index)
{
    AnMovementPlace* place = PlaceAt(index);
    if (!place)
        co_return;
    // Needs the old CurrentlyOnPlace, so Wait updates it only afterwards. Arriving at 2 from 1,
    // she walks place 2's DownEnd to DownStart, the reverse of the way she would leave downwards.
    bool cameUp = CurrentlyOnPlace < index;
    engine::Transform* from = (cameUp ? place->DownEnd : place->UpEnd).Get();
    engine::Transform* to = (cameUp ? place->DownStart : place->UpStart).Get();
    if (from && to)
        co_await WalkSegment(from, to);
    else
        defaultAfterJumpPosition(index);
}

engine::Routine AnMovementWithSteps::Wait(int index)
{
    HopGuard guard(*this);
    co_await CheckoutRotation(index);
    co_await checkoutMoveBeforeJump(index);
    if (index < CurrentlyOnPlace)
    {
        if (AnMovementPlace* target = PlaceAt(index))
        {
            // The downward jump plays at the target's UpEnd, where the walk after the jump begins;
            // without that point the place's own position serves.
            engine::Transform* start = target->UpEnd.Get();
            PutPlayerAt(start ? start->position() : target->GetTransform()->position());
        }
        ResetGirlPose();
    }
    co_await Jump(index);
    if (index <= 0)
    {
        LandOnGround();
        co_return;
    }
    co_await checkoutMoveAfterJump(index);
    if (std::abs(index - CurrentlyOnPlace) <= 1)
    {
        CurrentlyOnPlace = index;
        EnableNeighbours(index);
    }
    bool turned = FacePlace(index);
    ApplyGirlNow();
    ResetGirlPose();
    IsPlayerOn = true;
    HopStateChanged();
    // The guard is still alive here, so input stays blocked until the turn has had its second.
    if (turned)
        co_await engine::WaitForSeconds(1.0f);
}
