/*
 * Toggles a box between shut and open with one animation, run forwards or in reverse. `_opened`
 * flips at the tap itself; a finished opening is turned into "opened" by the completion callback,
 * while a timed routine brings a closing box back to idle. Taps that follow too soon are dropped.
 */
#include "locations/location1/EmptyBox.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(EmptyBox, "InteractableObjects.Location1.EmptyBox")
{
    builder.Field("Animator", &EmptyBox::Animator);
    builder.Field("SoundHelper", &EmptyBox::SoundHelper);
    builder.Private("_opened", &EmptyBox::_opened);
    builder.Private("_timeSinceLastOpen", &EmptyBox::_timeSinceLastOpen);
}

void EmptyBox::Start()
{
    InteractableObject::Start();
    skeleton::Play(Animator.Get(), 0, "idle", false);
    ListenComplete(Animator.Get(), this, &EmptyBox::OnComplete);
}

void EmptyBox::OnComplete(engine::TrackEntry* entry)
{
    if (entry && entry->AnimationName() == "opening")
        skeleton::Play(Animator.Get(), 0, "opened", false);
}

void EmptyBox::OnMouseClick()
{
    float now = engine::Time::time();
    // The starting value of -0.9 lets a tap at time 0 through: 0 + 0.9 is not below 0.9.
    if (now - _timeSinceLastOpen < 0.9f)
        return;
    engine::TrackEntry* opening = skeleton::Play(Animator.Get(), 0, "opening", false);
    if (_opened)
    {
        // Closing: the opening played backwards from its end.
        if (opening)
        {
            opening->SetTrackTime(0.9f);
            opening->SetTimeScale(-1.0f);
        }
        StartRoutine("Closing", Closing());
    }
    _opened = !_opened;
    _timeSinceLastOpen = now;
}

engine::Routine EmptyBox::Closing()
{
    // Shorter than the 0.9 s tap pause, so the idle is normally in place before a new opening can
    // start.
    co_await engine::WaitForSeconds(0.8);
    skeleton::Play(Animator.Get(), 0, "idle", false);
    if (engine::SkeletonAnimation* a = Animator.Get(); a && a->IsValid())
        a->Advance(0.5f);
}

} // namespace location1
