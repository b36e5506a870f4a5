/*
 * Alternates between a looping idle and an occasional second one. Update merely raises
 * _RandomlyActivate once a random delay has passed; OnComplete acts on it when an "idle_1" cycle
 * ends, so the animation is not cut short. When "idle_2" ends, the first idle and its sound loop
 * return and a new delay is drawn.
 */
#include "locations/location2/Lilcactus.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "locations/location2/Players.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Lilcactus, "InteractableObjects.Location2.Lilcactus")
{
    builder.Field("Animator", &Lilcactus::Animator).DontSave();
    builder.Field("SoundHelper", &Lilcactus::SoundHelper).DontSave();
    builder.Private("_t", &Lilcactus::_t);
    builder.Private("_RandomlyActivate", &Lilcactus::_RandomlyActivate);
    builder.Private("_RandomlyActivateTime", &Lilcactus::_RandomlyActivateTime);
    builder.Field("RandomlyActivateMin", &Lilcactus::RandomlyActivateMin);
    builder.Field("RandomlyActivateMax", &Lilcactus::RandomlyActivateMax);
}

// Starts a new wait from the current time, with a length drawn between the two limits.
void Lilcactus::Reset()
{
    _t = engine::Time::time();
    _RandomlyActivateTime = engine::Random::Range(RandomlyActivateMin, RandomlyActivateMax);
}

void Lilcactus::Start()
{
    Play(Animator.Get(), "idle_1", true);
    ListenComplete(Animator.Get(), this, &Lilcactus::OnComplete);
    Reset();
    if (SoundHelperObject* s = SoundHelper.Get())
        s->OnSoundLoopEvent("idle1", true);
}

void Lilcactus::Update()
{
    // While the flag is up the timer is ignored.
    if (!_RandomlyActivate && engine::Time::time() - _t > _RandomlyActivateTime)
        _RandomlyActivate = true;
}

void Lilcactus::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    SoundHelperObject* s = SoundHelper.Get();
    // With a delay of 7 s and a cycle of 2 s, for example, the change comes at 8 s, the next cycle
    // end.
    if (entry->AnimationName() == "idle_1" && _RandomlyActivate)
    {
        Play(Animator.Get(), "idle_2", false);
        if (s)
            s->OnSoundLoopEvent("idle1", false);
        PlayClip(s, "idle2");
    }
    else if (entry->AnimationName() == "idle_2")
    {
        Play(Animator.Get(), "idle_1", true);
        if (s)
            s->OnSoundLoopEvent("idle1", true);
        // Done at the end of "idle_2", so its length does not count towards the next delay.
        Reset();
        _RandomlyActivate = false;
    }
}

} // namespace location2
