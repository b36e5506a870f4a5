/*
 * Moves a moustache by looking up an animation name under the candy's number, in one map for
 * grabbing and another for letting go.
 */
#include "locations/location2/Mustache.h"

#include "engine/log/Log.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location2/Skeletons.h"

namespace location2
{

ENGINE_DEFINE_CLASS(Mustache, "InteractableObjects.Location2.Mustache")
{
    builder.Field("Animator", &Mustache::Animator);
    builder.Field("CandyToAnimationTake", &Mustache::CandyToAnimationTake);
    builder.Field("CandyToAnimationUnTake", &Mustache::CandyToAnimationUnTake);
    builder.Field("ConnectedToCandy", &Mustache::ConnectedToCandy);
    builder.Field("CorrectCandy", &Mustache::CorrectCandy);
}

void Mustache::PlayFor(int candy, bool take) const
{
    const engine::IntToStringDictionary& map = take ? CandyToAnimationTake : CandyToAnimationUnTake;
    const std::string* animation = map.Find(candy);
    // Each map is checked on its own, so a candy may have a take animation and no untake one. The
    // -1 that ConnectedToCandy starts with also ends here unless a map lists it.
    if (!animation)
    {
        engine::Log::Error(std::string("Mustache: no ") + (take ? "take" : "untake") + " animation for candy " +
                           std::to_string(candy) + "; the moustache does not move");
        return;
    }
    Play(Animator.Get(), *animation, false);
}

} // namespace location2
