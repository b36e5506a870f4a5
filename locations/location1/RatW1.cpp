/*
 * Switches a rat between two resting poses, with a one-shot pull animation between them. A tap
 * flips _currState and starts the pull, and OnComplete settles the rat into the matching idle loop
 * and accepts taps again. Sounds come from events inside the animations, not from the tap.
 */
#include "locations/location1/RatW1.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(RatW1, "InteractableObjects.Location1.RatW1")
{
    builder.Field("Animator", &RatW1::Animator);
    builder.Field("SoundHelper", &RatW1::SoundHelper);
    builder.Private("_currState", &RatW1::_currState);
}

void RatW1::Start()
{
    InteractableObjectMini::Start();
    skeleton::Play(Animator.Get(), 0, "idle_0", true);
    ListenComplete(Animator.Get(), this, &RatW1::OnComplete);
    ListenEvent(Animator.Get(), this, &RatW1::OnEvent);
}

void RatW1::OnMouseClick()
{
    if (!Active)
        return;
    // 0 is up and 1 is down: from 0 a tap gives 1 and plays "pull_down", the next gives 0 and
    // plays "pull_up".
    _currState = _currState == 0 ? 1 : 0;
    skeleton::Play(Animator.Get(), 0, _currState == 1 ? "pull_down" : "pull_up", false);
    // Taps are ignored until OnComplete sees the pull end.
    Active = false;
}

// Completions of the idle loops match neither name and change nothing.
void RatW1::OnComplete(engine::TrackEntry* entry)
{
    if (!entry)
        return;
    if (entry->AnimationName() == "pull_down")
    {
        skeleton::Play(Animator.Get(), 0, "idle_1", true);
        Active = true;
    }
    else if (entry->AnimationName() == "pull_up")
    {
        skeleton::Play(Animator.Get(), 0, "idle_0", true);
        critters::Unlock(AchievementsBase::AchievementsEnum::DOUBLE_CLICKED_MOUSE_L1);
        Active = true;
    }
}

void RatW1::OnEvent(engine::TrackEntry*, const engine::SkeletonEvent& e)
{
    SoundHelperObject* s = SoundHelper.Get();
    if (e.Name() == "Sound1")
        critters::Sound(s, "sound1");
    else if (e.Name() == "Sound2")
        critters::Loop(s, "sound2", true);
    else if (e.Name() == "Sound3")
    {
        critters::Sound(s, "sound3");
        // Ends the loop that "Sound2" started.
        critters::Loop(s, "sound2", false);
    }
}

} // namespace location1
