/*
 * Runs a flower that aims at the pointer and fires shells until its bridge is completed. A tap
 * goes through the base class to OnUse, which enters the shooting mode and enables the cursor
 * changer's collider; from then on Update aims each frame and HandleClick fires. A second tap, or
 * the player leaving the idle state, ends the mode and disables that collider. Completed shuts
 * everything down, and its flag is the only state that is saved.
 */
#include "locations/location6/ShootingFlower.h"

#include "core/input/InputController.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location6/CursorChanger.h"
#include "locations/location6/Helpers.h"
#include "locations/location6/Listen.h"

namespace location6
{

ENGINE_DEFINE_CLASS(ShootingFlower, "InteractableObjects.Location6.ShootingFlower")
{
    builder.Field("Animator", &ShootingFlower::Animator).DontSave();
    builder.Field("soundHelper", &ShootingFlower::soundHelper).DontSave();
    builder.Field("Changer", &ShootingFlower::Changer).DontSave();
    builder.Field("ShellPrefab", &ShootingFlower::ShellPrefab).DontSave();
    builder.Field("ShellStartingPosition", &ShootingFlower::ShellStartingPosition).DontSave();
    builder.Field("UIToActivateOnCompletion", &ShootingFlower::UIToActivateOnCompletion).DontSave();
    builder.Private("_shootingMode", &ShootingFlower::_shootingMode).DontSave();
    // Not saved, so a restored flower begins with the default of -100, which lets the first shot
    // through even at time 0.
    builder.Private("_timeSinceLastShot", &ShootingFlower::_timeSinceLastShot).DontSave();
    builder.Private("_bridgeCompleted", &ShootingFlower::_bridgeCompleted);
}

void ShootingFlower::SetOwnCollider(bool on) { Enable(GetGameObject()->GetComponent<engine::Collider2D>(), on); }

void ShootingFlower::Start()
{
    InteractableObject::Start();
    ListenComplete(Animator.Get(), this, &ShootingFlower::OnComplete);
    // The collider's state is set again from the saved flag, because Completed does not run after
    // a restore.
    if (_bridgeCompleted)
        SetOwnCollider(false);
}

void ShootingFlower::OnMouseClick()
{
    if (_bridgeCompleted)
        return;
    // Tested before the base handling, so a tap in this mode leaves it instead of asking for
    // another use.
    if (_shootingMode)
    {
        LeaveShootingMode();
        return;
    }
    Active = true;
    InteractableObject::OnMouseClick();
}

void ShootingFlower::OnUse()
{
    Play(Animator.Get(), 0, "click2", false);
    Sound(soundHelper.Get(), "flowers_click");
    _shootingMode = true;
    if (CursorChanger* c = Changer.Get())
        Enable(c->Collider.Get(), true);
    InteractableObject::OnUse();
}

void ShootingFlower::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    // Charging and shooting both end in the charged loop. The idle loops match neither name, so
    // their cycles change nothing.
    if (name == "click2" || name == "shoot_vert")
        Play(Animator.Get(), 0, "idle_charged2", true);
}

void ShootingFlower::LeaveShootingMode()
{
    _shootingMode = false;
    if (CursorChanger* c = Changer.Get())
        Enable(c->Collider.Get(), false);
    // Leaving also restarts the one-second wait, so a quick return to the mode does not allow an
    // instant shot.
    _timeSinceLastShot = engine::Time::time();
    Play(Animator.Get(), 0, "idle_uncharged", true);
}

void ShootingFlower::Aim(float degrees)
{
    engine::SkeletonAnimation* a = Animator.Get();
    // Without an animator or a bone of this name the call does nothing.
    if (engine::Bone* b = a ? a->FindBone("ROTATION") : nullptr)
        b->rotation = degrees;
}

void ShootingFlower::Update()
{
    PlayerCharacter* p = PlayerCharacter::Instance();
    // The mode lasts only while the player stands idle; if there is no player, this test does not
    // end it.
    if (_shootingMode && p && p->CurrentStateID() != StateID::PlayerIdle)
        LeaveShootingMode();
    if (!_shootingMode)
        Aim(0.0f);
    else
    {
        const engine::Vector3 pointer = Utils::GetMousePositionDueToCamera(engine::Camera::main());
        // A pointer 4 units to the right gives -4 and so -22.5 degrees; 4 units to the left gives
        // 22.5.
        Aim(AimFor(GetTransform()->position().x - pointer.x));
    }
    InteractableObject::Update();
}

void ShootingFlower::HandleClick()
{
    // A press exactly 1 s after the last shot is still refused.
    if (!_shootingMode || !engine::Input::GetMouseButtonDown(0) ||
        engine::Time::time() - _timeSinceLastShot <= 1.0f)
        return;
    if (engine::TrackEntry* e = Play(Animator.Get(), 0, "shoot_vert", false))
        e->SetMixDuration(0.0f);
    Sound(soundHelper.Get(), "shoot");
    _timeSinceLastShot = engine::Time::time();
    Shoot();
}

void ShootingFlower::Shoot()
{
    // With no prefab, or a failed instantiation, no shell appears, though the animation, the sound
    // and the wait have already begun.
    engine::GameObject* shot = ShellPrefab.empty() ? nullptr : engine::Engine::Current().Scenes().Instantiate(ShellPrefab);
    if (!shot)
        return;
    const engine::Vector3 from = ShellStartingPosition.Get() ? ShellStartingPosition->position() : GetTransform()->position();
    shot->GetTransform()->SetPosition(from);
    shot->GetTransform()->SetRotation(engine::Quaternion::Identity());
    InputController* input = Input();
    // With no input controller the target lies one unit straight above the start, which makes the
    // angle 0.
    const engine::Vector2 to = input ? input->CurrentCursorPosition : engine::Vector2{from.x, from.y + 1.0f};
    // Measured from straight up, because the shell flies along its own up axis.
    const float angle = engine::Vector2::SignedAngle({0.0f, 1.0f}, to - engine::Vector2{from.x, from.y});
    shot->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, angle));
}

void ShootingFlower::Completed()
{
    SetActive(UIToActivateOnCompletion.Get(), true);
    NewMessage();
    SetOwnCollider(false);
    _bridgeCompleted = true;
    if (CursorChanger* c = Changer.Get())
        Enable(c->Collider.Get(), false);
    // Cleared directly, so the next Update turns the aim back to 0.
    _shootingMode = false;
    Play(Animator.Get(), 0, "idle_uncharged", true);
}

} // namespace location6
