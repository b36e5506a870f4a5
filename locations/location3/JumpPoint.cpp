/*
 * Carries the player through a stay on the trampoline as a chain of body animations: jump up,
 * repeated idle, jump down. OnUse starts the chain, OnBodyComplete takes the next step whenever an
 * animation ends, and a click while on top starts the way down. The trampoline's PlayerOnTop,
 * shared with other objects, decides what a click means. Hints and catching are switched off at
 * the jump and come back once the down animation has ended.
 */
#include "locations/location3/JumpPoint.h"

#include "core/audio/SoundHelperObject.h"
#include "core/character/PlayerCharacter.h"
#include "core/input/InputController.h"
#include "core/interaction/CharacterUtils.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/GameplayUIManager.h"
#include "locations/location3/Patroller.h"
#include "locations/location3/Trampoline.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(JumpPoint, "InteractableObjects.Location3.JumpPoint")
{
    builder.Field("Index", &JumpPoint::Index).DontSave();
    builder.Field("AnimationStr", &JumpPoint::AnimationStr).DontSave();
    builder.Field("AnimationDownStr", &JumpPoint::AnimationDownStr).DontSave();
    builder.Field("Animator", &JumpPoint::Animator).DontSave();
    builder.Field("Patroller", &JumpPoint::Patroller).DontSave();
    builder.Field("Trampoline", &JumpPoint::Trampoline).DontSave();
    builder.Field("SoundHelper", &JumpPoint::SoundHelper).DontSave();
    builder.Field("Collider", &JumpPoint::Collider).DontSave();
    builder.Field("CanCubehead", &JumpPoint::CanCubehead).DontSave();
    builder.Field("RightOriented", &JumpPoint::RightOriented).DontSave();
    builder.Private("_jumpDown", &JumpPoint::_jumpDown);
}

namespace
{
void BlockHint(bool on)
{
    if (GameplayUIManager* hud = GameplayUIManager::Instance())
        hud->BlockHint = on;
}
} // namespace

void JumpPoint::Start() { InteractableObject::Start(); }

void JumpPoint::SetCatch(bool on)
{
    if (Location3::Patroller* p = Patroller.Get())
        p->CanCatchPlayer = on;
}

void JumpPoint::Listen()
{
    // One listener on the player's body serves the whole stay; it is removed when the landing
    // completes.
    _body.Listen(Body(), SkeletonListener::Kind::Complete, this,
                 [](JumpPoint& self, engine::TrackEntry* e, const engine::SkeletonEvent*) { self.OnBodyComplete(e); });
}

void JumpPoint::OnMouseClick()
{
    Location3::Trampoline* trampoline = Trampoline.Get();
    // Usable is false during both jumps, so a click in mid-air cannot start a second descent.
    if (trampoline && trampoline->PlayerOnTop && Usable)
    {
        // Set so that an idle ending from now on is not restarted over the jump down.
        _jumpDown = true;
        Call(AnimationDownStr, true);
        Play(Animator.Get(), 0, "03 - girl landing", false);
        Queue(Animator.Get(), 0, "01 - idle", false, 1.0f, 0.4f);
        Usable = false;
        // Index counts from 0 and the sounds from 1: the point with Index 0 plays "landing_1".
        Sound(SoundHelper.Get(), "landing_" + std::to_string(Index + 1));
        return;
    }
    PlayerCharacter* p = PlayerCharacter::Instance();
    // A click is dropped while the player is in PlayerObjectMove.
    if (!p || p->CurrentStateID() != StateID::PlayerObjectMove)
        InteractableObject::OnMouseClick();
}

void JumpPoint::OnUse()
{
    InputController* input = InputController::Instance();
    Location3::Trampoline* trampoline = Trampoline.Get();
    if ((input && input->DontContinue) || (trampoline && trampoline->PlayerOnTop))
        return;
    if (PlayerCharacter* p = PlayerCharacter::Instance())
        p->DropPendingTarget();
    BlockHint(true);
    Usable = false;
    SetCatch(false);
    Call(AnimationStr, true);
    Play(Animator.Get(), 0, "02 - girl jump", false);
    Queue(Animator.Get(), 0, "01 - idle", false, 1.4f, 0.4f);
    Listen();
    if (trampoline)
        trampoline->DisableAll(false);
    Sound(SoundHelper.Get(), "jump_" + std::to_string(Index + 1));
}

void JumpPoint::OnBodyComplete(engine::TrackEntry* e)
{
    if (!e || !_body.Active())
        return;
    const std::string& name = e->AnimationName();
    Location3::Trampoline* trampoline = Trampoline.Get();
    // AnimationStr is a dictionary key, while the track entry carries the animation's real name,
    // so the key is looked up before comparing.
    if (name == CharacterUtils::GetValueFromDictionary(AnimationStr))
    {
        if (trampoline)
        {
            trampoline->PlayerOnTop = true;
            trampoline->PointIndex = Index;
        }
        Usable = true;
        Call("batut_idle", true);
        Sound(SoundHelper.Get(), "batut_idle");
    }
    else if (name == CharacterUtils::GetValueFromDictionary("batut_idle"))
    {
        if (_jumpDown)
            return;
        // The idle is started afresh at each end, which keeps its sound in step with every bounce.
        Call("batut_idle", true);
        Sound(SoundHelper.Get(), "batut_idle");
    }
    else if (name == CharacterUtils::GetValueFromDictionary(AnimationDownStr))
    {
        // Gives back what OnUse took away: catching, the trampoline's objects, use of this point
        // and hints. An early exit before this step would leave them off.
        SetCatch(true);
        if (trampoline)
        {
            trampoline->PlayerOnTop = false;
            trampoline->EnableAll(false);
        }
        _jumpDown = false;
        Usable = true;
        BlockHint(false);
        _body.Remove();
    }
}

void JumpPoint::OnMouseOn()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    Location3::Trampoline* trampoline = Trampoline.Get();
    const bool onTop = trampoline && trampoline->PlayerOnTop && Usable;
    // On top, hands and player state do not matter. On the ground the player needs empty hands,
    // unless IgnoreHands is set, and must be idle or walking.
    const bool free = p && (!p->ObjectInHands.Get() || IgnoreHands) &&
                      p->IsIn({StateID::PlayerIdle, StateID::PlayerLongIdle, StateID::PlayerMove});
    _mouseOn = onTop || free;
}

// Re-enters the chain at the idle without the jump, repeating the blocks that OnUse sets. The
// listener is attached before the idle starts so that its end is caught.
void JumpPoint::LoadOnUse()
{
    Usable = true;
    BlockHint(true);
    SetCatch(false);
    Listen();
    Call("batut_idle", true);
}

} // namespace InteractableObjects::Location3
