/*
 * Keeps the cat's pose in line with one saved flag: Start shows either the end of the run or the
 * looping idle.
 */
#include "locations/location3/Cat.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location3/Location3Calls.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Cat, "InteractableObjects.Location3.Cat")
{
    builder.Field("Animator", &Cat::Animator).DontSave();
    builder.Private("_hills", &Cat::_hills);
}

void Cat::Start()
{
    if (_hills)
        PlayAtEnd(Animator.Get(), 0, "run_to_hills_1", 0.0f);
    else
        Play(Animator.Get(), 0, "idle", true);
}

void Cat::ToIdle(bool state)
{
    // Passing false only records the run; no animation is started here.
    _hills = !state;
    if (state)
        Play(Animator.Get(), 0, "idle", true);
}

} // namespace InteractableObjects::Location3
