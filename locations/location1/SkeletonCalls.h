#pragma once
// Null-safe shorthands for the location's skeleton calls: a missing skeleton or one whose state is
// not built yet plays nothing, and a listener bound to a component stops once it is gone.

#include <string_view>
#include <utility>

#include "engine/object/Handle.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace location1::skeleton
{

inline engine::AnimationState* State(engine::SkeletonComponent* s) { return s ? s->GetAnimationState() : nullptr; }

inline engine::TrackEntry* Play(engine::SkeletonComponent* s, int track, std::string_view name, bool loop)
{
    engine::AnimationState* st = State(s);
    return st ? st->SetAnimation(track, name, loop) : nullptr;
}

inline void ClearTrack(engine::SkeletonComponent* s, int track)
{
    if (engine::AnimationState* st = State(s))
        st->ClearTrack(track);
}

inline void SlotAlpha(engine::SkeletonComponent* s, std::string_view slot, float alpha)
{
    if (s && s->GetSkeleton())
        s->GetSkeleton()->SetSlotAlpha(slot, alpha);
}

// Calls owner->*fn(entry) for every completion on the skeleton while the owner lives.
template <class Owner>
void OnComplete(engine::SkeletonComponent* s, Owner* owner, void (Owner::*fn)(engine::TrackEntry*))
{
    engine::AnimationState* st = State(s);
    if (!st)
        return;
    engine::Handle<Owner> self(owner);
    st->OnComplete.Add([self, fn](engine::TrackEntry* e) {
        if (Owner* o = self.Get())
            (o->*fn)(e);
    });
}

template <class Owner>
void OnEvent(engine::SkeletonComponent* s, Owner* owner, void (Owner::*fn)(engine::TrackEntry*, const engine::SkeletonEvent&))
{
    engine::AnimationState* st = State(s);
    if (!st)
        return;
    engine::Handle<Owner> self(owner);
    st->OnEvent.Add([self, fn](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
        if (Owner* o = self.Get())
            (o->*fn)(e, ev);
    });
}

} // namespace location1::skeleton
