/*
 * Runs the frog as a chain of skeleton clips: a tap starts the jump, OnComplete picks what follows
 * each clip, and Update counts down to the next idle snap at the fly. A leaf reports through
 * LeafTaken, which passes its number on to the flower. The flower's leaf count decides when the
 * frog sleeps for good, and _disabled then stops the snapping. Start rebuilds the matching stage
 * from the saved _clicked flag and that count.
 */
#include "locations/location1_prime/Frog.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonUtilityBone.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Flower.h"
#include "locations/location1_prime/NewFly.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Frog, "Location1_.Frog")
{
    builder.Field("Animator", &Frog::Animator).DontSave();
    builder.Field("SoundHelper", &Frog::SoundHelper).DontSave();
    builder.Field("Fly", &Frog::Fly).DontSave();
    builder.Field("Flower", &Frog::Flower).DontSave();
    builder.Field("CollidersToEnable", &Frog::CollidersToEnable).DontSave();
    builder.Field("BodyBone", &Frog::BodyBone).DontSave();
    builder.Field("PositionForLoad", &Frog::PositionForLoad).DontSave();
    builder.Field("NeededPosition", &Frog::NeededPosition).DontSave();
    builder.Field("AngleForLoad", &Frog::AngleForLoad).DontSave();
    builder.Field("FakeCatch", &Frog::FakeCatch).DontSave();
    builder.Private("_disabled", &Frog::_disabled).DontSave();
    builder.Private("_delay", &Frog::_delay).DontSave();
    builder.Private("_clicked", &Frog::_clicked);
}

namespace
{
// Seconds until the next snap, drawn between the given minimum and 7.
float SnapDelay(float from) { return engine::Random::Range(from, 7.0f); }
} // namespace

void Frog::Start()
{
    InteractableObject::Start();
    spine::OnComplete(Animator.Get(), this, &Frog::OnComplete);
    Location1_::Flower* flower = Flower.Get();
    // The flower is opened or closed by the frog's own flag, so the two cannot disagree after a
    // load.
    if (flower)
        flower->Load(_clicked);
    if (!_clicked)
    {
        spine::Set(Animator.Get(), 0, "01 - idle_beginning", true);
        calls::Sound(SoundHelper.Get(), "idle_beginning");
        return;
    }
    // A restored frog never plays the jump, so its end position, angle and bone mode are set by
    // hand.
    if (engine::Transform* p = PositionForLoad.Get(); p && NeededPosition.Get())
        p->SetLocalPosition(NeededPosition->localPosition());
    if (engine::Transform* a = AngleForLoad.Get())
        a->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 80.19f));
    if (engine::SkeletonUtilityBone* bone = BodyBone.Get())
        bone->SetMode(engine::SkeletonBoneMode::Override);
    OwnCollider(false);
    EnableColliders();
    // _disabled is not saved; sleep is worked out again from the leaf count, and the falling
    // asleep clip is skipped.
    if (flower && flower->leafsCount() <= 0)
    {
        if (NewFly* fly = Fly.Get())
            fly->GetGameObject()->SetActive(false);
        _disabled = true;
        spine::Set(Animator.Get(), 0, "06 - sleep", true);
        calls::Loop(SoundHelper.Get(), "snore", true);
        return;
    }
    if (NewFly* fly = Fly.Get())
        fly->Load();
    _delay = SnapDelay(2.0f);
    Watch();
}

void Frog::Watch()
{
    spine::Set(Animator.Get(), 0, "03 - watching_the_fly", true);
    calls::Sound(SoundHelper.Get(), "watching_the_fly");
}

void Frog::EnableColliders()
{
    for (const auto& c : CollidersToEnable)
        if (engine::Collider2D* collider = c.Get())
            collider->SetEnabled(true);
}

void Frog::OwnCollider(bool on)
{
    if (auto* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(on);
}

void Frog::OnMouseClick()
{
    if (!Active)
        return;
    // Update starts counting as soon as _clicked is set. With the delay still at 0 it would snap
    // on its next run and replace the jump.
    _delay = SnapDelay(3.0f);
    _clicked = true;
    spine::Set(Animator.Get(), 0, "02 - jump", false);
    calls::Sound(SoundHelper.Get(), "jump_from_flower");
    OwnCollider(false);
    StartRoutine(OpenFlower());
}

engine::Routine Frog::OpenFlower()
{
    // The flower starts to open while the frog is in the air, timed from the tap and not from the
    // end of the jump clip.
    co_await engine::WaitForSeconds{1.2666};
    if (Location1_::Flower* f = Flower.Get())
        spine::Set(f->Animator.Get(), 0, "02 - flower_opening", false);
    calls::Sound(SoundHelper.Get(), "flower_opening");
    EnableColliders();
    OwnCollider(false);
    if (NewFly* fly = Fly.Get())
        fly->Init();
    calls::Loop(SoundHelper.Get(), "animation", true);
}

void Frog::OnComplete(engine::TrackEntry* entry)
{
    // The rfind calls with position 0 are prefix tests, so the numbered variants of eating and
    // snapping share a branch. The watching and sleeping loops match no branch and simply go on.
    const std::string& name = entry->AnimationName();
    if (name == "02 - jump")
    {
        if (engine::SkeletonUtilityBone* bone = BodyBone.Get())
            bone->SetMode(engine::SkeletonBoneMode::Override);
        Watch();
        FakeCatch = false;
    }
    else if (name.rfind("04 - eating_leaf_", 0) == 0)
    {
        Location1_::Flower* f = Flower.Get();
        // LeafTaken lowered the count when this clip began, so the last leaf already reads as 0
        // here.
        if (f && f->leafsCount() <= 0)
        {
            // Set before the clip starts, so that Update cannot cut into falling asleep with a
            // snap.
            _disabled = true;
            spine::Set(Animator.Get(), 0, "06 - going_sleep", false);
            StartRoutine(Burp());
        }
        else
            Watch();
        // Eating may have replaced a snap before its end; a flag left set would keep Update from
        // ever counting again.
        FakeCatch = false;
    }
    else if (name.rfind("05 - try_to_catch", 0) == 0)
    {
        Watch();
        FakeCatch = false;
        _delay = SnapDelay(3.0f);
    }
    else if (name == "06 - going_sleep")
    {
        spine::Set(Animator.Get(), 0, "06 - sleep", true);
        calls::Loop(SoundHelper.Get(), "snore", true);
    }
}

engine::Routine Frog::Burp()
{
    co_await engine::WaitForSeconds{0.5};
    calls::Sound(SoundHelper.Get(), "burping");
}

void Frog::LeafTaken(int index, const std::string& animation)
{
    // Restarts the countdown, leaving at least 3 seconds before a snap can replace the eating
    // clip.
    _delay = SnapDelay(3.0f);
    spine::Set(Animator.Get(), 0, animation, false);
    if (Location1_::Flower* f = Flower.Get())
        f->LeafTaken(index);
    calls::Sound(SoundHelper.Get(), "eating_leaf");
}

void Frog::Update()
{
    InteractableObject::Update();
    if (!_clicked || _disabled || FakeCatch)
        return;
    _delay -= engine::Time::deltaTime();
    if (_delay > 0.0f)
        return;
    // Holds the countdown until OnComplete clears it. The snap is started as a loop, but
    // OnComplete swaps it for watching after one pass.
    FakeCatch = true;
    const char* snaps[3] = {"05 - try_to_catch", "05 - try_to_catch2", "05 - try_to_catch3"};
    spine::Set(Animator.Get(), 0, snaps[engine::Random::Range(0, 3)], true);
    calls::Sound(SoundHelper.Get(), "missed");
}

} // namespace Location1_
