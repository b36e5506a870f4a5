/*
 * Cycles through Animations on track 0 with Usable as the gate: an accepted tap closes it, and
 * OnComplete opens it when the animation ends. Random activation calls the same OnMouseClick, so
 * it obeys the same limits as a player. _t, the time of the last accepted tap, serves both the
 * minimum gap and the random wait.
 */
#include "locations/location1/OnClickAnimations.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(OnClickAnimations, "InteractableObjects.Location1.OnClickAnimations")
{
    builder.Field("Animator", &OnClickAnimations::Animator);
    builder.Field("SoundHelper", &OnClickAnimations::SoundHelper);
    builder.Field("Animations", &OnClickAnimations::Animations).DontSave();
    builder.Private("_currAnim", &OnClickAnimations::_currAnim).DontSave();
    builder.Private("_t", &OnClickAnimations::_t).DontSave();
    builder.Field("RandomlyActivate", &OnClickAnimations::RandomlyActivate).DontSave();
    builder.Field("RandomlyActivateTime", &OnClickAnimations::RandomlyActivateTime).DontSave();
    builder.Field("RandomlyActivateDelta", &OnClickAnimations::RandomlyActivateDelta).DontSave();
    builder.Private("_nextT", &OnClickAnimations::_nextT).DontSave();
    builder.Field("Sounds", &OnClickAnimations::Sounds).DontSave();
    builder.Field("NeedsIdle", &OnClickAnimations::NeedsIdle).DontSave();
    builder.Field("IdleAnimation", &OnClickAnimations::IdleAnimation).DontSave();
}

// No base start-up: the reaction only listens to its skeleton.
void OnClickAnimations::Start() { ListenComplete(Animator.Get(), this, &OnClickAnimations::OnComplete); }

void OnClickAnimations::Update()
{
    // With a time of 5 and a delta of 2, the wait is drawn between 3 and 7 s. It counts from the
    // last accepted tap, so a player's tap also puts off the next random one.
    if (RandomlyActivate && engine::Time::time() - _t > _nextT)
    {
        _nextT = engine::Random::Range(RandomlyActivateTime - RandomlyActivateDelta, RandomlyActivateTime + RandomlyActivateDelta);
        OnMouseClick();
    }
    InteractableObjectMini::Update();
}

void OnClickAnimations::OnMouseClick()
{
    // An empty list has nothing to play (and no next index).
    if (!Usable || Animations.Length() == 0)
        return;
    float now = engine::Time::time();
    // A second limit beside Usable: even after a very short animation, taps within 0.3 s of the
    // last accepted one are dropped.
    if (now - _t <= 0.3f)
        return;
    _t = now;
    // The remainder keeps the index inside the list. With three animations, index 2 plays the last
    // one and 0 is stored for the next tap.
    size_t i = static_cast<size_t>(_currAnim) % Animations.Length();
    skeleton::Play(Animator.Get(), 0, Animations[i], false);
    // Sounds may be shorter than Animations; entries without a partner play silently.
    if (SoundHelper.Get() && i < Sounds.Length())
        critters::Sound(SoundHelper.Get(), Sounds[i]);
    _currAnim = static_cast<int>((i + 1) % Animations.Length());
    Usable = false;
}

void OnClickAnimations::OnComplete(engine::TrackEntry* entry)
{
    // The looping idle reports completion too, and without this return it would keep restarting
    // itself.
    if (entry && entry->AnimationName() == IdleAnimation)
        return;
    if (NeedsIdle)
        skeleton::Play(Animator.Get(), 0, IdleAnimation, true);
    Usable = true;
}

} // namespace location1
