#pragma once
// Null-safe shorthands for the location's skeleton calls: a missing skeleton or one whose state is
// not built yet plays nothing (listeners: SkeletonListeners.h).

#include <string_view>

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

} // namespace location1::skeleton
