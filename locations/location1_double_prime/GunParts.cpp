// The gun's freed parts: the amplifier, cable and plate creatures and the holder of what is free.

#include "core/audio/SoundHelperObject.h"
#include "core/inventory/InventoryOnFloorObject.h"
#include "core/movement/BezierSpline.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "frontend/hud/HintWindowController.h"
#include "locations/location1_double_prime/Calls.h"
#include "locations/location1_double_prime/Plate.h"
#include "locations/location1_double_prime/Radio.h"
#include "locations/location1_double_prime/RadioGun.h"
#include "locations/location1_double_prime/SaveHelper.h"
#include "locations/location1_double_prime/Snake.h"

namespace location1pp
{

// Frees the gun's parts in two halves: an animation that breaks the part loose, and bookkeeping
// that sets a flag in SaveHelper, shows the object it holds and reveals the counterpart on
// RadioGun. Radio and Plate keep the halves apart, with Free playing the animation and SetFree
// doing the bookkeeping, while Snake does both in Free. Values registered without DontSave carry
// the state across a load, and the Start methods of Radio and SaveHelper rebuild the scene from
// them.
ENGINE_DEFINE_CLASS(Radio, "Location1__.Radio")
{
    builder.Field("soundHelper", &Radio::soundHelper).DontSave();
    builder.Field("Animator", &Radio::Animator).DontSave();
    builder.Field("Copter", &Radio::Copter).DontSave();
    builder.Field("Spline", &Radio::Spline).DontSave();
    builder.Field("SaveHelper", &Radio::SaveHelper).DontSave();
    // Saved although private, because Start branches on it after a load.
    builder.Private("_free", &Radio::_free);
    builder.Method("SetFree", &Radio::SetFree);
    builder.Method("Free", &Radio::Free);
}

ENGINE_DEFINE_CLASS(Snake, "Location1__.Snake")
{
    builder.Field("Copter", &Snake::Copter).DontSave();
    builder.Field("Animator", &Snake::Animator).DontSave();
    builder.Field("ToActivate", &Snake::ToActivate).DontSave();
    builder.Field("Spline", &Snake::Spline).DontSave();
    builder.Private("_free", &Snake::_free);
    builder.Method("Free", &Snake::Free);
}

ENGINE_DEFINE_CLASS(Plate, "Location1__.Plate")
{
    builder.Field("Animator", &Plate::Animator).DontSave();
    builder.Field("ToActivate", &Plate::ToActivate).DontSave();
    builder.Field("Copter", &Plate::Copter).DontSave();
}

ENGINE_DEFINE_CLASS(SaveHelper, "Location1__.SaveHelper")
{
    builder.Field("RadioActive", &SaveHelper::RadioActive);
    builder.Field("SnakeActive", &SaveHelper::SnakeActive);
    builder.Field("PlateActive", &SaveHelper::PlateActive);
    builder.Field("AmplActive", &SaveHelper::AmplActive);
    builder.Private("_radioTaken", &SaveHelper::_radioTaken);
    builder.Field("Radio", &SaveHelper::Radio).DontSave();
    builder.Field("Snake", &SaveHelper::Snake).DontSave();
    builder.Field("Plate", &SaveHelper::Plate).DontSave();
    builder.Field("Ampl", &SaveHelper::Ampl).DontSave();
    builder.Field("RadioObj", &SaveHelper::RadioObj).DontSave();
    builder.Method("ActivateRadio", &SaveHelper::ActivateRadio);
}

namespace
{

void Notify()
{
    if (HintWindowController* hints = HintWindowController::Instance())
        hints->NewMessage();
}

// The pointer to member picks which of the gun's handles to show, so one helper serves the
// amplifier, cable and plate. A null gun is ignored.
void ShowFromGun(const location1pp::RadioGun* gun, engine::Handle<engine::GameObject> RadioGun::*part)
{
    if (gun)
        Show((gun->*part).Get(), true);
}

} // namespace

// ---- Radio (the amplifier) ----

void Radio::Start()
{
    OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry* e) { return OnComplete(e); });
    // RunToGun makes its checkpoint while the run is still going, so a load can arrive here with
    // the part already free. The run is not replayed: its result is applied at once and the
    // creature is hidden.
    if (_free)
    {
        if (location1pp::SaveHelper* helper = SaveHelper.Get())
            helper->ActivateAmpl();
        ShowFromGun(Copter.Get(), &RadioGun::ToActivateAmpl);
        GetGameObject()->SetActive(false);
        return;
    }
    Anim(Animator.Get(), 0, "idle", false);
}

// Chains the animations: whatever ends on the track decides what plays next. Returning false keeps
// the callback listening for the next completion, true ends it.
bool Radio::OnComplete(engine::TrackEntry* entry)
{
    const std::string& name = entry->AnimationName();
    if (name == "idle" || name == "idle2")
    {
        // A roll from 0 to 69 repeats the plain idle; the rest, about 30 in 100, play the variant
        // with its sound.
        if (engine::Random::Range(0, 100) < 70)
            Anim(Animator.Get(), 0, "idle", false);
        else
        {
            Anim(Animator.Get(), 0, "idle2", false);
            Sfx(soundHelper.Get(), "idle2");
        }
        return false;
    }
    if (name == "free_WITH_ROOT")
    {
        // From here the routine owns the animation, so the callback stops listening; otherwise a
        // completed walk loop would fall through to free_idle below.
        StartRoutine("run", RunToGun());
        return true;
    }
    Anim(Animator.Get(), 0, "free_idle", false);
    return false;
}

engine::Routine Radio::RunToGun()
{
    Anim(Animator.Get(), 0, "free_walk", true, 0.0f);
    Sfx(soundHelper.Get(), "walk_to_copter_EXAMPLE");
    // The locks are lifted before the checkpoint is requested. Free has already set _free, so the
    // state being recorded is that of a freed part.
    SetBlockSaves(false);
    SetGlobalBlocked(false);
    Checkpoint();
    // Progress counts down from 1 to 0, so the spline is travelled from its end to its start in
    // about three seconds.
    float progress = 1.0f;
    while (progress > 0.0f)
    {
        progress -= engine::Time::deltaTime() / 3.0f;
        if (const BezierSpline* spline = Spline.Get())
            GetTransform()->SetPosition(spline->GetPoint(progress));
        co_await engine::NextFrame();
    }
    GetGameObject()->SetActive(false);
}

// ActiveSelf is still true when the disabling came from a parent rather than from this object.
// Switching itself off then keeps a freed creature from reappearing, halfway through its run, when
// the parent is enabled again.
void Radio::OnDisable()
{
    if (_free && GetGameObject()->ActiveSelf())
        GetGameObject()->SetActive(false);
}

void Radio::SetFree()
{
    _free = true;
    if (location1pp::SaveHelper* helper = SaveHelper.Get())
        helper->ActivateAmpl();
    ShowFromGun(Copter.Get(), &RadioGun::ToActivateAmpl);
    Notify();
    Checkpoint();
}

// Starts the visible escape only: the end of this animation reaches OnComplete, which launches
// RunToGun. The gun and SaveHelper are updated by SetFree.
void Radio::Free()
{
    _free = true;
    Anim(Animator.Get(), 0, "free_WITH_ROOT", false, 0.0f);
    Sfx(soundHelper.Get(), "free_WITH_ROOT");
}

// ---- Snake (the cable) ----

void Snake::Start()
{
    // The callback returns false throughout, so it lasts from the idles to the fall, whose end
    // hides the object.
    OnCompleteUntil(Animator.Get(), this, [this](engine::TrackEntry* e) {
        const std::string& name = e->AnimationName();
        if (name == "idle1" || name == "idle2")
            Anim(Animator.Get(), 0, "idle1", false);
        else if (name == "fall_WITH_ROOT_NEW")
            GetGameObject()->SetActive(false);
        return false;
    });
}

void Snake::Free()
{
    // The follower keeps the transform pinned to a bone, which would fight the falling animation's
    // own movement.
    if (engine::BoneFollower* follower = GetGameObject()->GetComponent<engine::BoneFollower>())
        follower->SetEnabled(false);
    _free = true;
    if (location1pp::SaveHelper* helper = ToActivate.Get())
        helper->ActivateSnake();
    ShowFromGun(Copter.Get(), &RadioGun::ToActivateCabel);
    Notify();
    Anim(Animator.Get(), 0, "fall_WITH_ROOT_NEW", false, 0.0f);
}

// ---- Plate ----

void Plate::SetFree()
{
    if (location1pp::SaveHelper* helper = ToActivate.Get())
        helper->ActivatePlate();
    ShowFromGun(Copter.Get(), &RadioGun::ToActivatePlate);
    Notify();
}

void Plate::Free()
{
    // Shifts the plate 3.5 units against the forward axis, changing its depth before the animation
    // begins.
    GetTransform()->Translate(engine::Vector3::Forward() * -3.5f);
    Anim(Animator.Get(), 0, "freedom", false, 0.0f);
}

// ---- SaveHelper ----

void SaveHelper::Start()
{
    if (_radioTaken)
    {
        Show(Radio.Get(), false);
        return;
    }
    if (RadioActive)
        Show(Radio.Get(), true);
    if (AmplActive)
        Show(Ampl.Get(), true);
    if (InventoryOnFloorObject* item = RadioObj.Get())
    {
        // The callback holds a handle instead of a raw pointer, so if this helper is gone when the
        // item is destroyed, Get gives null and nothing is written.
        engine::Handle<SaveHelper> self(this);
        item->OnDestroyCallback.Add([self] {
            if (SaveHelper* helper = self.Get())
                helper->_radioTaken = true;
        });
    }
}

void SaveHelper::ActivateRadio()
{
    RadioActive = true;
    Show(Radio.Get(), true);
}

void SaveHelper::ActivateAmpl()
{
    AmplActive = true;
    Show(Ampl.Get(), true);
}

void SaveHelper::ActivateSnake()
{
    SnakeActive = true;
    Show(Snake.Get(), true);
}

void SaveHelper::ActivatePlate()
{
    PlateActive = true;
    Show(Plate.Get(), true);
}

} // namespace location1pp
