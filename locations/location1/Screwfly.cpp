/*
 * Loops a hovering animation with its hum, and lets a tap replace both with a one-shot animation
 * and a click sound. OnComplete brings the hover back.
 */
#include "locations/location1/Screwfly.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Screwfly, "InteractableObjects.Location1.Screwfly")
{
    builder.Field("Animator", &Screwfly::Animator);
    builder.Field("SoundHelper", &Screwfly::SoundHelper);
    builder.Private("_animating", &Screwfly::_animating);
}

void Screwfly::Hover()
{
    skeleton::Play(Animator.Get(), 0, "idle_1", true);
    critters::Loop(SoundHelper.Get(), "idle", true);
}

void Screwfly::Start()
{
    InteractableObjectMini::Start();
    // Listens before the first animation starts, so that no completion is missed.
    ListenComplete(Animator.Get(), this, &Screwfly::OnComplete);
    Hover();
}

void Screwfly::OnMouseClick()
{
    // Further taps are dropped until the interruption completes, so it can't be restarted midway.
    if (_animating)
        return;
    _animating = true;
    skeleton::Play(Animator.Get(), 0, "idle_interupt", false);
    critters::Loop(SoundHelper.Get(), "idle", false);
    critters::Sound(SoundHelper.Get(), "click");
}

// Runs for any completed animation, the hover loop included, so Hover must be harmless to repeat.
void Screwfly::OnComplete(engine::TrackEntry*)
{
    _animating = false;
    Hover();
}

} // namespace location1
