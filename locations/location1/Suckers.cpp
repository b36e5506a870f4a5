/*
 * Plays a random action with its matching sound on a tap and returns to the looping idle when a
 * clip completes. The _animating flag links the two: the tap raises it, later taps are dropped
 * while it is up, and the completion handler lowers it.
 */
#include "locations/location1/Suckers.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1/CritterCalls.h"
#include "locations/location1/SkeletonCalls.h"
#include "locations/location1/SkeletonListeners.h"

namespace location1
{

ENGINE_DEFINE_CLASS(Suckers, "InteractableObjects.Location1.Suckers")
{
    builder.Field("Animator", &Suckers::Animator);
    builder.Field("SoundHelper", &Suckers::SoundHelper);
    builder.Private("_animating", &Suckers::_animating);
    builder.Field("CollectionPrefab", &Suckers::CollectionPrefab);
    builder.Private("_collected", &Suckers::_collected);
}

void Suckers::Start()
{
    InteractableObjectMini::Start();
    ListenComplete(Animator.Get(), this, &Suckers::OnComplete);
    skeleton::Play(Animator.Get(), 0, "idle", true);
}

void Suckers::OnMouseClick()
{
    if (_animating)
        return;
    _animating = true;
    // One draw names both clip and sound, so action_2 is heard with click2.
    std::string n = std::to_string(engine::Random::Range(1, 3));
    skeleton::Play(Animator.Get(), 0, "action_" + n, false);
    critters::Sound(SoundHelper.Get(), "click" + n);
    critters::CollectOnce(_collected, CollectionPrefab, "Sucker");
}

// The handler does not check which clip ended; a completed idle just restarts the idle with the
// flag already down.
void Suckers::OnComplete(engine::TrackEntry*)
{
    _animating = false;
    skeleton::Play(Animator.Get(), 0, "idle", true);
}

} // namespace location1
