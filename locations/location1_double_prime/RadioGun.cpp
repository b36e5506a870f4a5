/*
 * Gathers four insertion flags, in whatever order they come, and once all are set lets the player
 * board and shoot. The Insert methods show their part, set their flag and end in CheckComplete,
 * which raises _ready. Boarding is a chain of body animations: OnBodyComplete reacts to the end of
 * one by starting the next, until EnterShootingMode. Shoot then launches FireRoutine, a timed
 * sequence during which _shootDelay refuses further shots. The flags and _ready are saved, while
 * _playerIn and _shootDelay start afresh after a load.
 */
#include "locations/location1_double_prime/RadioGun.h"

#include "core/audio/SoundHelperObject.h"
#include "core/interaction/CharacterUtils.h"
#include "core/interaction/Utils.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/Connecter.h"
#include "locations/location1_double_prime/EvilGuy.h"
#include "locations/location1_double_prime/PlateMover.h"
#include "locations/location1_double_prime/SaveHelper.h"
#include "locations/location1_double_prime/Shoot.h"
#include "persistence/services/AchievementsBase.h"

namespace location1pp
{

ENGINE_DEFINE_CLASS(RadioGun, "Location1__.RadioGun")
{
    builder.Field("soundHelper", &RadioGun::soundHelper).DontSave();
    builder.Field("Animator", &RadioGun::Animator).DontSave();
    builder.Field("AnimatorChair", &RadioGun::AnimatorChair).DontSave();
    builder.Field("AmplAnimator", &RadioGun::AmplAnimator).DontSave();
    builder.Field("ShootAnimator", &RadioGun::ShootAnimator).DontSave();
    builder.Field("PlateMover", &RadioGun::PlateMover).DontSave();
    builder.Field("Amplifier", &RadioGun::Amplifier).DontSave();
    builder.Field("Cabel", &RadioGun::Cabel).DontSave();
    builder.Field("Plate", &RadioGun::Plate).DontSave();
    builder.Field("ShootPref", &RadioGun::ShootPref).DontSave();
    builder.Field("EvilGuy", &RadioGun::EvilGuy).DontSave();
    builder.Field("ShootHelper", &RadioGun::ShootHelper).DontSave();
    builder.Field("ScaleToSet", &RadioGun::ScaleToSet).DontSave();
    builder.Field("PosToSet", &RadioGun::PosToSet).DontSave();
    builder.Field("PosToSetOut", &RadioGun::PosToSetOut).DontSave();
    builder.Field("Root", &RadioGun::Root).DontSave();
    builder.Field("RadioMinigame", &RadioGun::RadioMinigame).DontSave();
    builder.Field("ToDisable", &RadioGun::ToDisable).DontSave();
    builder.Field("ToActivateRadio", &RadioGun::ToActivateRadio).DontSave();
    builder.Field("ToActivateCabel", &RadioGun::ToActivateCabel).DontSave();
    builder.Field("ToActivateAmpl", &RadioGun::ToActivateAmpl).DontSave();
    builder.Field("ToActivatePlate", &RadioGun::ToActivatePlate).DontSave();
    builder.Field("Bubble", &RadioGun::Bubble).DontSave();
    builder.Field("SaveHelper", &RadioGun::SaveHelper).DontSave();
    // These flags are what Start rebuilds the gun from, so their names here must stay in step with
    // existing saves.
    builder.Private("_radioInserted", &RadioGun::_radioInserted);
    builder.Private("_amplifierInserted", &RadioGun::_amplifierInserted);
    builder.Private("_cableInserted", &RadioGun::_cableInserted);
    builder.Private("_plateInserted", &RadioGun::_plateInserted);
    builder.Private("_ready", &RadioGun::_ready);
    builder.Private("_solved", &RadioGun::_solved);
    builder.Private("_rememberItem", &RadioGun::_rememberItem);
    builder.Private("_playerIn", &RadioGun::_playerIn).DontSave();
    builder.Private("_shootDelay", &RadioGun::_shootDelay).DontSave();
    builder.Method("InsertRadio", &RadioGun::InsertRadio);
    builder.Method("SetSolved", &RadioGun::SetSolved);
}

void RadioGun::Start()
{
    InteractableObject::Start();
    // Running the insertion again brings back the radio's object and idle animation, which are not
    // saved themselves.
    if (_radioInserted)
        InsertRadio();
    const location1pp::SaveHelper* helper = SaveHelper.Get();
    // Without a SaveHelper a part counts as not freed, so only its insertion flag can bring it
    // back.
    RestorePart(Cabel, _cableInserted, helper && helper->SnakeActive);
    RestorePart(Amplifier, _amplifierInserted, helper && helper->AmplActive);
    RestorePart(Plate, _plateInserted, helper && helper->PlateActive);
}

// Rebuilds one walking part after a load. An inserted part goes onto the gun, a part freed but not
// yet inserted is just shown where it is, and one that is neither keeps its scene state.
void RadioGun::RestorePart(const engine::Handle<engine::GameObject>& part, bool inserted, bool freed)
{
    engine::GameObject* object = part.Get();
    if (!object)
        return;
    if (!inserted)
    {
        if (freed)
            object->SetActive(true);
        return;
    }
    Connecter* walker = object->GetComponent<Connecter>();
    // OnLoad is set before the object is activated, so code of the Connecter that runs on
    // activation already sees it; LoadOnCopter follows once the object is active.
    if (walker)
        walker->OnLoad = true;
    object->SetActive(true);
    if (walker)
        walker->LoadOnCopter();
}

void RadioGun::OnMouseClick()
{
    // Active is worked out anew on each click, because the player can change form between clicks.
    // Once the player is in the gun, the base class no longer gets clicks, so boarding cannot
    // start twice.
    Active = IsGirlForm();
    if (!_playerIn)
        InteractableObject::OnMouseClick();
}

void RadioGun::OnUse()
{
    if (!_ready)
    {
        Show(Bubble.Get(), true);
        return;
    }
    // Saves are blocked from here on, as _playerIn is not saved and a half-finished boarding could
    // not be restored. The global block lasts until copter_in2 has ended.
    SetBlockSaves(true);
    GetTransform()->Translate(engine::Vector3::Forward() * -1.1f);
    SetGlobalBlocked(true);
    BodyCall("copter_in1", true);
    // The handler returns false to stay subscribed, since it has to serve the whole chain of
    // animations and later the idle and shot ones too.
    OnCompleteUntil(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry* e) {
        OnBodyComplete(e);
        return false;
    });
    _playerIn = true;
    for (size_t i = 0; i < ToDisable.Length(); ++i)
        if (engine::Collider2D* c = ToDisable[i].Get())
            c->SetEnabled(false);
}

void RadioGun::OnBodyComplete(engine::TrackEntry* entry)
{
    if (IsBodyKey(entry, "copter_in1"))
        StartRoutine("seat", SeatRoutine());
    else if (IsBodyKey(entry, "copter_in2"))
    {
        EnterShootingMode();
        Sfx(soundHelper.Get(), "copter_ready_idle");
        SetGlobalBlocked(false);
    }
    else if (IsBodyKey(entry, "copter_ready_idle"))
    {
        // The idle goes on by being started again at each completion; a finished copter_shoot
        // leads back into it as well.
        BodyCall("copter_ready_idle", false);
        Sfx(soundHelper.Get(), "copter_ready_idle");
    }
    else if (IsBodyKey(entry, "copter_idle"))
        BodyCall("copter_idle", false);
    else if (IsBodyKey(entry, "copter_shoot"))
        BodyCall("copter_ready_idle", false);
}

// Puts the player in the seat between the two boarding animations. Scale and position are set
// right before copter_in2 starts, so that animation plays in the seat from its beginning.
engine::Routine RadioGun::SeatRoutine()
{
    co_await engine::NextFrame();
    if (engine::Transform* player = PlayerTransform())
    {
        player->SetLocalScale(ScaleToSet);
        player->SetPosition(PosToSet);
    }
    BodyCall("copter_in2", false);
}

void RadioGun::EnterShootingMode()
{
    BodyCall("copter_ready_idle", false);
    Show(ShootHelper.Get(), true);
    // From here PlateMover follows the pointer; before this call it takes no goals.
    if (location1pp::PlateMover* mover = PlateMover.Get())
        mover->SetState(true);
    // Parenting comes after SeatRoutine has set the seat position, so the player then travels with
    // Root.
    if (engine::Transform* player = PlayerTransform())
        player->SetParent(Root.Get(), true);
}

// Reaches the shooting mode directly, without the boarding animations or their input block.
void RadioGun::SetSolved()
{
    _solved = true;
    EnterShootingMode();
}

bool RadioGun::OnDropObject(InventoryObjectRef obj)
{
    // Decided before the base handler runs, so that it works with the answer for this item; an
    // empty reference or another key gives false.
    DropActive = obj && obj->Key == "Radio";
    return InteractableObject::OnDropObject(obj);
}

void RadioGun::OnDropReached(InventoryObjectRef obj)
{
    BodyCall("radio", true);
    Sfx(soundHelper.Get(), IsCubeForm() ? "radio_cub" : "radio_girl");
    // The item is kept until the animation reaches its swap event, so it is not destroyed before
    // the radio appears on the gun. Other events return false and leave the handler waiting; the
    // matching one returns true and ends it.
    _rememberItem = obj;
    OnEventUntil(CharacterUtils::GetCurrentAnimator(), this, [this](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        if (!Contains(e.Name(), "podmena"))
            return false;
        if (_rememberItem)
            _rememberItem->Destroy();
        _rememberItem.reset();
        InsertRadio();
        return true;
    });
}

void RadioGun::InsertRadio()
{
    Show(ToActivateRadio.Get(), true);
    Anim(Animator.Get(), 0, "02 - radio_idle", true);
    Sfx(soundHelper.Get(), "02 - radio_idle");
    _radioInserted = true;
    CheckComplete();
    // The checkpoint comes last so that it stores the new flag and, if this was the fourth part,
    // _ready as well.
    Checkpoint();
}

void RadioGun::InsertAmplifier()
{
    Show(ToActivateAmpl.Get(), true);
    _amplifierInserted = true;
    CheckComplete();
}

void RadioGun::InsertCable()
{
    Show(ToActivateCabel.Get(), true);
    _cableInserted = true;
    Show(Cabel.Get(), true);
    CheckComplete();
}

void RadioGun::InsertPlate()
{
    Show(ToActivatePlate.Get(), true);
    _plateInserted = true;
    Show(Plate.Get(), true);
    CheckComplete();
}

// Called after every insertion, so the part that happens to come last completes the gun. After a
// load InsertRadio gets here again with the restored flags, so a complete gun repeats the unlock
// request.
void RadioGun::CheckComplete()
{
    if (!(_radioInserted && _amplifierInserted && _cableInserted && _plateInserted))
        return;
    AchievementsBase::Instance()->UnlockAchievement(AchievementsBase::AchievementsEnum::GOT_THE_GUN_TOGETHER_L__);
    _solved = true;
    _ready = true;
}

void RadioGun::Shoot()
{
    if (_shootDelay)
        return;
    BodyCall("copter_shoot", false);
    Sfx(soundHelper.Get(), "copter_shoot");
    // Raised before the routine starts and lowered at its very end. The target is read now, so
    // moving the pointer during the wind-up does not change where the shot goes.
    _shootDelay = true;
    StartRoutine("fire", FireRoutine(Utils::GetMousePositionDueToCamera(engine::Camera::main())));
}

engine::Routine RadioGun::FireRoutine(engine::Vector3 target)
{
    location1pp::PlateMover* mover = PlateMover.Get();
    // Stops the walk for 0.6 + 0.2 + 0.2 + 0.9 = 1.9 s; the gun itself stays locked 0.4 s longer,
    // 2.3 s in all.
    if (mover)
        mover->Reacted = true;
    co_await engine::WaitForSeconds(0.6);

    Anim(Animator.Get(), 0, "04 - shot", false);
    Anim(AnimatorChair.Get(), 0, "04 - shot", false);
    const engine::Vector3 from = GetTransform()->position();
    engine::GameObject* shot = ShootPref.empty() ? nullptr : engine::Engine::Current().Scenes().Instantiate(ShootPref);
    location1pp::EvilGuy* boss = EvilGuy.Get();
    if (shot)
    {
        shot->GetTransform()->SetPosition(from);
        shot->GetTransform()->SetRotation(engine::Quaternion::Identity());
        if (location1pp::Shoot* projectile = shot->GetComponent<location1pp::Shoot>())
        {
            projectile->Normal = (target - from).Normalized();
            if (boss)
            {
                // A negative position becomes a huge size_t, fails the bounds test and leaves the
                // goal empty, just like one past the end.
                const size_t i = static_cast<size_t>(boss->_currentPos);
                projectile->Goal = i < boss->Positions.Length() ? boss->Positions[i] : engine::Handle<engine::Transform>();
                projectile->GoalIndex = boss->_currentPos;
                projectile->EvilGuy = boss;
            }
        }
        // Activated last, when position, direction and goal are already filled in.
        shot->SetActive(true);
    }
    if (engine::SkeletonAnimation* beam = ShootAnimator.Get())
    {
        mover = PlateMover.Get();
        engine::SkeletonAnimation* body = mover ? mover->AnimatorBody.Get() : nullptr;
        // The beam has to be moved to the muzzle bone first, because its end bone is set relative
        // to the beam's position: a beam at (2, 1) and a target at (5, 3) give (3, 2).
        if (engine::Bone* start = body ? body->FindBone("bone19") : nullptr)
            beam->GetTransform()->SetPosition(body->SkeletonToWorld(start->WorldPosition()) - engine::Vector3::Forward() * 3.0f);
        if (engine::Bone* end = beam->FindBone("bone"))
        {
            const engine::Vector3 local = target - beam->GetTransform()->position();
            end->x = local.x;
            end->y = local.y;
        }
        Anim(beam, 0, "animation", false);
    }
    Sfx(soundHelper.Get(), "animation");
    co_await engine::WaitForSeconds(0.2);

    // The mover is fetched from its handle again after each wait, since the object may have gone
    // in the meantime.
    if ((mover = PlateMover.Get()))
        mover->Reaction();
    co_await engine::WaitForSeconds(0.2);

    Anim(AmplAnimator.Get(), 0, "attached_shot", false, 0.2f);
    co_await engine::WaitForSeconds(0.9);

    if ((mover = PlateMover.Get()))
    {
        mover->Reacted = false;
        Anim(mover->AnimatorBody.Get(), 0, "idle_muhocopter", true);
    }
    co_await engine::WaitForSeconds(0.4);
    _shootDelay = false;
}

} // namespace location1pp
