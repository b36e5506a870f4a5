/*
 * Ties one start handler to an animation state through a weak pointer, so the listener does not
 * keep that state alive and Remove can tell when it is gone.
 */
#include "core/audio/AnimationStartListener.h"

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"

bool AnimationStartListener::Add(engine::SkeletonComponent* skeleton, std::function<void(engine::TrackEntry*)> handler)
{
    // A second Add replaces the earlier handler, even when the new skeleton then proves unusable.
    Remove();
    engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state)
        return false;
    _state = state->shared_from_this();
    _token = state->OnStart.Add(std::move(handler));
    return true;
}

void AnimationStartListener::Remove()
{
    if (auto state = _state.lock())
        state->OnStart.Remove(_token);
    _state.reset();
    _token = 0;
}
