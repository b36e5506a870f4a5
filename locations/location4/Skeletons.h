#pragma once
// Small skeleton helpers of the location: play an animation on track 0 of a possibly missing
// skeleton, and subscribe a component's handler that is skipped once the component is gone.

#include <cstdint>
#include <string_view>

#include "engine/object/Handle.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/TrackEntry.h"

namespace location4
{

// Plays `name` on track 0; null when there is no skeleton or animation state.
inline engine::TrackEntry* Play(engine::SkeletonComponent* skeleton, std::string_view name, bool loop)
{
    if (!skeleton || !skeleton->GetAnimationState())
        return nullptr;
    return skeleton->GetAnimationState()->SetAnimation(0, name, loop);
}

// Plays `name` once and shows its last frame at once (a look restored from a save).
inline void JumpToEnd(engine::SkeletonComponent* skeleton, std::string_view name)
{
    if (engine::TrackEntry* e = Play(skeleton, name, false))
    {
        e->SetMixDuration(0.0f);
        e->SetTrackTime(e->AnimationDuration());
    }
}

// Returns the registration's token (0 when there is no animation state).
template <class T>
uint64_t OnCompleteOf(engine::SkeletonComponent* skeleton, T* owner, void (T::*handler)(engine::TrackEntry*))
{
    if (!skeleton || !skeleton->GetAnimationState())
        return 0;
    return skeleton->GetAnimationState()->OnComplete.Add([self = engine::Handle<T>(owner), handler](engine::TrackEntry* e) {
        if (T* o = self.Get())
            (o->*handler)(e);
    });
}

} // namespace location4
