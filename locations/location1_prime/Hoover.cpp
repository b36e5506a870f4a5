/*
 * Plays the player's hang on the pipe and tells the snail about it, with the outcome decided by
 * whether the snail is solved at that moment. An unsolved try returns to idle through OnComplete
 * and can be repeated. A solved one closes the pipe for good and saves that in _done.
 */
#include "locations/location1_prime/Hoover.h"

#include "engine/physics/Collider2D.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/BodyWaits.h"
#include "locations/location1_prime/Calls.h"
#include "locations/location1_prime/Mechanism.h"
#include "locations/location1_prime/Snail.h"

namespace Location1_
{

ENGINE_DEFINE_CLASS(Hoover, "Location1_.Hoover")
{
    builder.Field("Snail", &Hoover::Snail).DontSave();
    builder.Field("Animator", &Hoover::Animator).DontSave();
    builder.Field("SoundHelper", &Hoover::SoundHelper).DontSave();
    builder.Field("Mechanism", &Hoover::Mechanism).DontSave();
    builder.Private("_done", &Hoover::_done);
}

void Hoover::DisableCollider()
{
    if (auto* c = GetComponent<engine::Collider2D>())
        c->SetEnabled(false);
}

void Hoover::Start()
{
    // A finished pipe has no clip to return from, so it does not subscribe to completions.
    if (_done)
    {
        DisableCollider();
        if (Location1_::Snail* s = Snail.Get())
            s->Done();
    }
    else
        spine::OnComplete(Animator.Get(), this, &Hoover::OnComplete);
    InteractableObject::Start();
}

void Hoover::OnComplete(engine::TrackEntry* entry)
{
    // Idle is left out so that its own loop does not restart it, and _done keeps the final clip
    // from being replaced by idle.
    if (!_done && entry->AnimationName() != "idle")
        spine::Set(Animator.Get(), 0, "idle", true);
}

void Hoover::OnUse()
{
    Location1_::Snail* snail = Snail.Get();
    // A missing snail counts as unsolved.
    const bool solved = snail && snail->IsSolved();
    const bool girl = calls::IsGirl();
    calls::Body(solved ? "pipe_hang2" : "pipe_hang", true);
    if (!solved)
    {
        spine::Set(Animator.Get(), 0, girl ? "girl_hanging" : "cube_hanging", false);
        calls::Sound(SoundHelper.Get(), girl ? "hanging_pipe_girl" : "hanging_pipe_cube");
        if (snail)
            snail->OnHoover();
        return;
    }
    // Turned off before the body animation runs, so the pipe cannot be used a second time during
    // it.
    DisableCollider();
    calls::Sound(SoundHelper.Get(), girl ? "hanging_pipe2_girl" : "lower_pipe");
    body::NextEvent(this, [](Hoover& h) {
        // Set only in this callback, so a save made before it restores the pipe as still unused.
        h._done = true;
        spine::Set(h.Animator.Get(), 0, "suck_ptenec", false);
        h.DisableCollider();
        if (Location1_::Snail* s = h.Snail.Get())
            s->OnHoover();
    });
}

} // namespace Location1_
