/*
 * Keeps a bird either in its idle loop or at the end of its flight, depending on the saved flag
 * _onHills. Start picks the pose and registers a handler that goes back to the idle after each
 * completed animation while _returnToIdle is set. Reset and TimelineAnimationState keep the two
 * flags opposite.
 */
#include "locations/location3/Dubobird.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace InteractableObjects::Location3
{

ENGINE_DEFINE_CLASS(Dubobird, "InteractableObjects.Location3.Dubobird")
{
    builder.Field("Animator", &Dubobird::Animator).DontSave();
    builder.Private("_returnToIdle", &Dubobird::_returnToIdle).DontSave();
    builder.Private("_onHills", &Dubobird::_onHills);
}

void Dubobird::Start()
{
    InteractableObjectMini::Start();
    Usable = true;
    if (_onHills)
    {
        // Isn't saved, so it is rebuilt from _onHills. Left true, the handler below would bring
        // the bird back to its idle.
        _returnToIdle = false;
        PlayAtEnd(Animator.Get(), 0, "fly_away", 0.0f);
    }
    else
    {
        _returnToIdle = true;
        Play(Animator.Get(), 0, "idle", true);
    }
    _completion.Listen(Animator.Get(), SkeletonListener::Kind::Complete, this,
                       [](Dubobird& bird, engine::TrackEntry*, const engine::SkeletonEvent*) {
                           if (!bird._returnToIdle)
                               return;
                           bird.Usable = true;
                           Play(bird.Animator.Get(), 0, "idle", true);
                       });
}

void Dubobird::Reset()
{
    Play(Animator.Get(), 0, "idle", true);
    _returnToIdle = true;
    _onHills = false;
}

// Changes flags only; the animation is left to the caller.
void Dubobird::TimelineAnimationState(bool state)
{
    _onHills = state;
    _returnToIdle = !state;
}

} // namespace InteractableObjects::Location3
