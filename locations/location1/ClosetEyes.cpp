/*
 * Blinks the eyes from a timer in Update, from clicks and from the delayed Animate routine. The
 * timer goes through the click handler, which drops a pending Animate wait before it plays the
 * blink, and a completed animation starts a new wait.
 */
#include "locations/location1/ClosetEyes.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(ClosetEyes, "InteractableObjects.Location1.ClosetEyes")
{
    builder.Field("Animator", &ClosetEyes::Animator);
    builder.Private("_t", &ClosetEyes::_t);
    builder.Private("_nextT", &ClosetEyes::_nextT);
    builder.Method("OnMouseClick", &ClosetEyes::OnMouseClick);
}

void ClosetEyes::Start()
{
    StartRoutine("Animate", Animate());
    ListenComplete(Animator.Get(), this, &ClosetEyes::OnComplete);
    _nextT = engine::Random::Range(1.5f, 3.0f);
}

void ClosetEyes::OnComplete(engine::TrackEntry*) { StartRoutine("Animate", Animate()); }

void ClosetEyes::Update()
{
    _t += engine::Time::deltaTime();
    if (_t > _nextT)
    {
        OnMouseClick();
        _t = 0.0f;
        // Draws a fresh interval each time, so the rhythm stays irregular: with 2.2 the next timed
        // blink comes once _t passes 2.2 s.
        _nextT = engine::Random::Range(1.5f, 3.0f);
    }
}

void ClosetEyes::OnMouseClick()
{
    StopRoutine("Animate");
    skeleton::Play(Animator.Get(), 0, "eye_blink", false);
}

engine::Routine ClosetEyes::Animate()
{
    co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 10.0f));
    skeleton::Play(Animator.Get(), 0, "eye_blink", false);
}

} // namespace location1
