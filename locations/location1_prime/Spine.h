#pragma once
// Null-safe skeleton calls of the location and subscriptions that can be dropped again: a handler
// bound to a component is skipped once the component is gone, and `Drop` removes it by token.

#include <string_view>

#include "engine/event/Event.h"
#include "engine/object/Handle.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/TrackEntry.h"

namespace Location1_::spine
{

using Token = engine::Event<engine::TrackEntry*>::Token;

inline engine::AnimationState* StateOf(engine::SkeletonComponent* s) { return s ? s->GetAnimationState() : nullptr; }

// Plays `name` on `track`; a mix time other than 0 blends from the animation before.
inline engine::TrackEntry* Set(engine::SkeletonComponent* s, int track, std::string_view name, bool loop, float mix = 0.0f)
{
    engine::AnimationState* st = StateOf(s);
    engine::TrackEntry* e = st ? st->SetAnimation(track, name, loop) : nullptr;
    if (e)
        e->SetMixDuration(mix);
    return e;
}

// Plays `name` once and shows its last pose at once.
inline engine::TrackEntry* SetAtEnd(engine::SkeletonComponent* s, int track, std::string_view name, float at = -1.0f)
{
    engine::TrackEntry* e = Set(s, track, name, false);
    if (e)
        e->SetTrackTime(at < 0.0f ? e->AnimationDuration() : at);
    return e;
}

inline std::string_view Current(engine::SkeletonComponent* s, int track = 0)
{
    engine::AnimationState* st = StateOf(s);
    engine::TrackEntry* e = st ? st->GetCurrent(track) : nullptr;
    // The runtime's empty animation reads as none.
    return e && !e->IsEmptyAnimation() ? std::string_view(e->AnimationName()) : std::string_view();
}

inline void TimeScale(engine::SkeletonComponent* s, float scale)
{
    if (engine::AnimationState* st = StateOf(s))
        st->SetTimeScale(scale);
}

inline void Empty(engine::SkeletonComponent* s, int track, float mix = 0.0f)
{
    if (engine::AnimationState* st = StateOf(s))
        st->SetEmptyAnimation(track, mix);
}

template <class T>
Token OnComplete(engine::SkeletonComponent* s, T* owner, void (T::*handler)(engine::TrackEntry*))
{
    engine::AnimationState* st = StateOf(s);
    if (!st)
        return 0;
    engine::Handle<T> self(owner);
    return st->OnComplete.Add([self, handler](engine::TrackEntry* e) {
        if (T* o = self.Get(); o && e)
            (o->*handler)(e);
    });
}

template <class T>
Token OnEvent(engine::SkeletonComponent* s, T* owner, void (T::*handler)(engine::TrackEntry*, const engine::SkeletonEvent&))
{
    engine::AnimationState* st = StateOf(s);
    if (!st)
        return 0;
    engine::Handle<T> self(owner);
    return st->OnEvent.Add([self, handler](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
        if (T* o = self.Get())
            (o->*handler)(e, ev);
    });
}

// Removes a completion handler (token 0: none) and clears the token.
inline void DropComplete(engine::SkeletonComponent* s, Token& token)
{
    if (engine::AnimationState* st = StateOf(s); st && token)
        st->OnComplete.Remove(token);
    token = 0;
}

inline void DropEvent(engine::SkeletonComponent* s, Token& token)
{
    if (engine::AnimationState* st = StateOf(s); st && token)
        st->OnEvent.Remove(token);
    token = 0;
}

} // namespace Location1_::spine
