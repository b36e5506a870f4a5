// Edge obstacles and the stay helper.

#include <cmath>

#include "core/audio/SoundHelperObject.h"
#include "core/character/CubeheadShell.h"
#include "core/character/GirlShell.h"
#include "core/character/PlayerCharacter.h"
#include "core/character/PlayerStates.h"
#include "core/input/InputController.h"
#include "core/movement/EdgeObstacleDelayed.h"
#include "core/movement/VerticeStayHelper.h"
#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(EdgeObstacle, "EdgeObstacle")
{
    builder.Field("MapToWatch", &EdgeObstacle::MapToWatch);
    builder.Field("EdgeToWatch", &EdgeObstacle::EdgeToWatch);
    builder.Field("EdgeTToSetDirection", &EdgeObstacle::EdgeTToSetDirection);
    builder.Field("Direction", &EdgeObstacle::Direction);
    builder.Field("AnimationToPlayOnReturn", &EdgeObstacle::AnimationToPlayOnReturn);
    builder.Field("SoundToPlay", &EdgeObstacle::SoundToPlay);
    builder.Protected("_animated", &EdgeObstacle::_animated);
}

ENGINE_DEFINE_CLASS(EdgeObstacleDelayed, "EdgeObstacleDelayed")
{
    builder.Field("DelayBefore", &EdgeObstacleDelayed::DelayBefore);
    builder.Field("MoveTypeAfter", &EdgeObstacleDelayed::MoveTypeAfter);
    builder.Field("EdgeTForInvisible", &EdgeObstacleDelayed::EdgeTForInvisible);
    builder.Field("SoundHelper", &EdgeObstacleDelayed::SoundHelper);
    builder.Field("Edge", &EdgeObstacleDelayed::Edge);
    builder.Field("MoveTypeBefore", &EdgeObstacleDelayed::MoveTypeBefore);
    builder.Private("_delayStarted", &EdgeObstacleDelayed::_delayStarted);
    builder.Private("_waitForReset", &EdgeObstacleDelayed::_waitForReset);
    builder.Private("_resetToType", &EdgeObstacleDelayed::_resetToType);
    builder.Private("_resetToSpeed", &EdgeObstacleDelayed::_resetToSpeed);
}

ENGINE_DEFINE_CLASS(VerticeStayHelper, "VerticeStayHelper") {}

namespace
{
// Zero counts as positive.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

float WalkDirection(PlayerCharacter& p) { return p.playerMovingState ? p.playerMovingState->Direction : 1.0f; }

// The current form's body (cube head for CubeHead, else the girl).
PlayerShell* FormBody(PlayerCharacter& p)
{
    if (p.CurrentPlayerState() == PlayerState::CubeHead)
        return p.CubeHeadShell.Get();
    return p.GirlShell.Get();
}
} // namespace

// ---------------------------------------------------------------- EdgeObstacle

bool EdgeObstacle::PlayerOnWatchedEdge() const
{
    InputController* input = InputController::Instance();
    VerticeMovementMap* map = MapToWatch.Get();
    return input && map && input->CurrentMap.Get() == map && map->CurrentPlayerEdge == EdgeToWatch;
}

float EdgeObstacle::PlayerT() const
{
    VerticeMovementMap* map = MapToWatch.Get();
    return map ? map->PlayerCurrentT : 0.0f;
}

// Multiplying both sides by Direction lets one comparison serve both ways: with the point at 0.4,
// Direction 1 is past it at t = 0.5, and Direction -1 at t = 0.3. Standing exactly on the point is
// not past it.
bool EdgeObstacle::PastThePoint() const { return EdgeTToSetDirection * Direction < PlayerT() * Direction; }

void EdgeObstacle::SendBack()
{
    // The target is the end behind a player who walks in the guarded direction: 0 for a positive
    // Direction, 1 for a negative one.
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->SetTarget(EdgeToWatch, Direction < 0 ? 1.0f : 0.0f);
}

void EdgeObstacle::Update()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        return;
    // An idle player counts whichever way it last walked, but a moving one only while heading in
    // the guarded direction. Otherwise the walk back would set off the obstacle again.
    bool engaged = PlayerOnWatchedEdge() &&
                   (p->IsIn({StateID::PlayerIdle}) || Sign(WalkDirection(*p)) == Sign(Direction));
    if (!engaged || !PastThePoint() || p->IsIn({StateID::PlayerAnimating}))
    {
        // Clearing the flag re-arms the return animation for the next time the player is found
        // walking past the point.
        _animated = false;
        return;
    }
    // Raised on every frame the player is engaged and past the point, so listeners can be called
    // many times in one approach.
    OnPlayerFacedObstacle.Invoke();
    if (p->IsIn({StateID::PlayerMove}))
    {
        // With a return animation the first frame just starts it, without a new target; the turn
        // comes on a later frame, when _animated is set or the player is idle.
        if (AnimationToPlayOnReturn.empty() || _animated)
            SendBack();
        else
        {
            _animated = true;
            p->AnimationCall.Invoke(AnimationToPlayOnReturn, true, 0.0f);
            DelayStartAction.Invoke();
            if (!SoundToPlay.empty())
            {
                SoundHelperObject* s = p->CurrentPlayerState() == PlayerState::CubeHead ? p->CubeSoundObject.Get()
                                                                                         : p->GirlSoundObject.Get();
                if (s)
                    s->OnSoundEvent(SoundToPlay);
            }
        }
    }
    if (p->IsIn({StateID::PlayerIdle}))
        SendBack();
}

// ---------------------------------------------------------------- EdgeObstacleDelayed

void EdgeObstacleDelayed::Start()
{
    // With an edge assigned, its kind at start-up replaces the configured value and becomes the
    // one Reaction restores at the end.
    if (::Edge* e = Edge.Get())
        MoveTypeBefore = e->MoveType;
}

bool EdgeObstacleDelayed::CheckoutForResetType() const
{
    InputController* input = InputController::Instance();
    if (!input || input->CurrentMap.Get() != MapToWatch.Get())
        return true;
    if (!PlayerOnWatchedEdge())
        return true;
    float t = PlayerT();
    // The last hundredth at either end counts as off the edge, so t = 0.995 allows the change and
    // t = 0.5 does not.
    return t <= 0.01f || t >= 0.99f;
}

void EdgeObstacleDelayed::ChangeMove(MoveTypes type, float speed)
{
    ::Edge* e = Edge.Get();
    if (e && CheckoutForResetType())
    {
        e->MoveType = type;
        e->MovementSpeed = speed;
        return;
    }
    // Keeps the request for Update to apply. There is one slot, so a later postponed request
    // replaces an earlier one.
    _resetToType = type;
    _resetToSpeed = speed;
    _waitForReset = true;
}

void EdgeObstacleDelayed::Update()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    ::Edge* e = Edge.Get();
    if (!p)
        return;
    InputController* input = InputController::Instance();
    VerticeMovementMap* current = input ? input->CurrentMap.Get() : nullptr;
    p->ForceSteps = e && current && current->CurrentPlayerEdge == e->EdgeI;
    // Checked before the _delayStarted exit below, so a postponed change can also land while a
    // reaction runs.
    if (_waitForReset && CheckoutForResetType() && e)
    {
        e->MoveType = _resetToType;
        e->MovementSpeed = _resetToSpeed;
        _waitForReset = false;
    }
    if (_delayStarted)
        return;
    // The player is noticed only between the trigger point and this limit. With Direction 1, point
    // 0.4 and limit 0.8, t = 0.6 triggers and t = 0.9 does not; with Direction -1 the limit has to
    // lie below the point.
    bool visible = Direction * EdgeTForInvisible > PlayerT() * Direction;
    if (PlayerOnWatchedEdge() && PastThePoint() && visible && !p->IsIn({StateID::PlayerAnimating}))
    {
        OnPlayerFacedObstacle.Invoke();
        // Set before the routine starts, so the next frame cannot start a second one. A player
        // past the point but already walking away gets the cool-down alone.
        _delayStarted = true;
        if (Sign(WalkDirection(*p)) != Sign(Direction))
            StartRoutine("CoolDown", CoolDown());
        else
            StartRoutine("Reaction", Reaction());
    }
}

engine::Routine EdgeObstacleDelayed::CoolDown()
{
    co_await engine::WaitForSeconds(3.5);
    _delayStarted = false;
}

// With DelayBefore 2, the player is stopped after 1 second and the animation is called after 2;
// then comes the walk back. The player is looked up again after each wait because it may be gone
// by then.
engine::Routine EdgeObstacleDelayed::Reaction()
{
    co_await engine::WaitForSeconds(DelayBefore * 0.5);
    PlayerCharacter* p = PlayerCharacter::Instance();
    if (!p)
        co_return;
    p->SetTransition(Transition::PlayerIdle);
    if (p->CurrentPlayerState() == PlayerState::Girl)
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent("fear_girl");
    co_await engine::WaitForSeconds(DelayBefore * 0.5);
    p = PlayerCharacter::Instance();
    if (!p)
        co_return;
    p->AnimationCall.Invoke(AnimationToPlayOnReturn, false, 0.0f);
    if (p->CurrentPlayerState() == PlayerState::CubeHead)
        if (SoundHelperObject* s = SoundHelper.Get())
            s->OnSoundEvent("fear_cube");
    // The duration is read a frame after the call, to give the new animation time to become the
    // current one.
    co_await engine::NextFrame();
    p = PlayerCharacter::Instance();
    PlayerShell* body = p ? FormBody(*p) : nullptr;
    co_await engine::WaitForSeconds((body ? body->CurrentAnimationDuration() : 0.0f) + 0.2);
    // Changed before the walk back begins, so the retreat uses this kind; the former kind returns
    // once the loop below ends.
    if (::Edge* e = Edge.Get())
        e->MoveType = MoveTypeAfter;
    // Walk the player back until it has left the stretch at the end its walk back heads for.
    while (true)
    {
        p = PlayerCharacter::Instance();
        if (!p)
            co_return;
        bool stillOn = PlayerOnWatchedEdge() && std::fabs(PlayerT() - WalkBackT()) > 0.0f;
        if (!stillOn)
            break;
        // The target is set anew each frame, so another order cannot divert the player for long.
        // The loop ends when the parameter equals the end exactly or the player leaves the edge or
        // the map.
        p->SetTarget(EdgeToWatch, WalkBackT());
        co_await engine::NextFrame();
    }
    if (_blockedByMe)
        if (InputController* input = InputController::Instance())
        {
            input->Blocked = false;
            _blockedByMe = false;
        }
    if (::Edge* e = Edge.Get())
        e->MoveType = MoveTypeBefore;
    _delayStarted = false;
    // After the first reaction the configured trigger point is replaced by a random one between
    // 0.3 and 0.45, so the next reaction need not come at the same place.
    EdgeTToSetDirection = engine::Random::Range(0.3f, 0.45f);
}

// ---------------------------------------------------------------- VerticeStayHelper

void VerticeStayHelper::Start() { _vertice = GetComponent<Vertice>(); }

void VerticeStayHelper::OnEnable()
{
    // Start looks up the vertex, so an enable before that starts no wait.
    if (_vertice)
        StartRoutine("AllowStay", AllowStay());
}

engine::Routine VerticeStayHelper::AllowStay()
{
    co_await engine::WaitForSeconds(4.0);
    // Allows standing on the vertex again, for example after ToWindowMove::Switch has forbidden it
    // through ToggleCantStay.
    if (Vertice* v = _vertice.Get())
        v->CanStayOn = true;
}
