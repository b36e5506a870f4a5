#pragma once
// Small helpers for the house's skeletons: play an animation on a track with a given mix, show an
// animation's last frame, subscribe a component's handler to a skeleton's notices. Nothing happens
// for a missing skeleton or one without an animation state.

#include <string_view>

#include "engine/object/Handle.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"

namespace location2
{

// Plays `animation` on track 0 (or `track`); a negative mix keeps the state's default mix.
inline engine::TrackEntry* Play(engine::SkeletonComponent* s, std::string_view animation, bool loop, float mix = -1.0f,
                                int track = 0)
{
    if (!s || !s->GetAnimationState())
        return nullptr;
    engine::TrackEntry* e = s->GetAnimationState()->SetAnimation(track, animation, loop);
    if (e && mix >= 0.0f)
        e->SetMixDuration(mix);
    return e;
}

// Shows the animation's last frame at once (no mix).
inline engine::TrackEntry* ShowLastFrame(engine::SkeletonComponent* s, std::string_view animation, int track = 0)
{
    engine::TrackEntry* e = Play(s, animation, false, 0.0f, track);
    if (e)
        e->SetTrackTime(e->AnimationDuration());
    return e;
}

// The animation playing on the track, "" when none.
inline std::string_view PlayingOn(const engine::SkeletonComponent* s, int track = 0)
{
    engine::TrackEntry* e = s && s->GetAnimationState() ? s->GetAnimationState()->GetCurrent(track) : nullptr;
    return e ? std::string_view(e->AnimationName()) : std::string_view();
}

template <class T>
uint64_t ListenComplete(engine::SkeletonComponent* skeleton, T* owner, void (T::*handler)(engine::TrackEntry*))
{
    if (!skeleton || !skeleton->GetAnimationState())
        return 0;
    engine::Handle<T> self(owner);
    return skeleton->GetAnimationState()->OnComplete.Add([self, handler](engine::TrackEntry* e) {
        if (T* o = self.Get())
            (o->*handler)(e);
    });
}

template <class T>
uint64_t ListenStart(engine::SkeletonComponent* skeleton, T* owner, void (T::*handler)(engine::TrackEntry*))
{
    if (!skeleton || !skeleton->GetAnimationState())
        return 0;
    engine::Handle<T> self(owner);
    return skeleton->GetAnimationState()->OnStart.Add([self, handler](engine::TrackEntry* e) {
        if (T* o = self.Get())
            (o->*handler)(e);
    });
}

inline void StopListening(engine::SkeletonComponent* skeleton, uint64_t token)
{
    if (skeleton && skeleton->GetAnimationState() && token)
        skeleton->GetAnimationState()->OnComplete.Remove(token);
}

inline void StopListeningStart(engine::SkeletonComponent* skeleton, uint64_t token)
{
    if (skeleton && skeleton->GetAnimationState() && token)
        skeleton->GetAnimationState()->OnStart.Remove(token);
}

} // namespace location2
