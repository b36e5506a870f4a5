#pragma once
// Null-safe skeleton calls of the fair's objects: a missing skeleton, or one whose state is not
// built yet, plays nothing and reports nothing. Listeners skip their owner once it is gone; the
// returned token removes them again (0: nothing was added).

#include <cstdint>
#include <string_view>

#include "engine/object/Handle.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace InteractableObjects::Location7::skeleton
{

using Token = uint64_t;

inline engine::AnimationState* State(const engine::SkeletonComponent* s) { return s ? s->GetAnimationState() : nullptr; }

// Sets `name` on `track`; a mix of 0 or more replaces the entry's blend from the one before.
inline engine::TrackEntry* Play(const engine::SkeletonComponent* s, int track, std::string_view name, bool loop,
                                float mix = -1.0f)
{
    engine::AnimationState* st = State(s);
    if (!st)
        return nullptr;
    engine::TrackEntry* e = st->SetAnimation(track, name, loop);
    if (e && mix >= 0.0f)
        e->SetMixDuration(mix);
    return e;
}

inline engine::TrackEntry* Current(const engine::SkeletonComponent* s, int track = 0)
{
    engine::AnimationState* st = State(s);
    return st ? st->GetCurrent(track) : nullptr;
}

inline void ClearTrack(const engine::SkeletonComponent* s, int track)
{
    if (engine::AnimationState* st = State(s))
        st->ClearTrack(track);
}

template <class T>
Token OnComplete(const engine::SkeletonComponent* s, T* owner, void (T::*handler)(engine::TrackEntry*))
{
    engine::AnimationState* st = State(s);
    if (!st)
        return 0;
    engine::Handle<T> self(owner);
    return st->OnComplete.Add([self, handler](engine::TrackEntry* e) {
        if (T* o = self.Get())
            (o->*handler)(e);
    });
}

template <class T>
Token OnEvent(const engine::SkeletonComponent* s, T* owner,
              void (T::*handler)(engine::TrackEntry*, const engine::SkeletonEvent&))
{
    engine::AnimationState* st = State(s);
    if (!st)
        return 0;
    engine::Handle<T> self(owner);
    return st->OnEvent.Add([self, handler](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
        if (T* o = self.Get())
            (o->*handler)(e, ev);
    });
}

inline void RemoveComplete(const engine::SkeletonComponent* s, Token& token)
{
    if (engine::AnimationState* st = State(s); st && token)
        st->OnComplete.Remove(token);
    token = 0;
}

inline void RemoveEvent(const engine::SkeletonComponent* s, Token& token)
{
    if (engine::AnimationState* st = State(s); st && token)
        st->OnEvent.Remove(token);
    token = 0;
}

} // namespace InteractableObjects::Location7::skeleton
