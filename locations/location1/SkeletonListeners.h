#pragma once
// Subscribes a component's handler to a skeleton's notices; the handler is skipped once the
// component is gone. Nothing happens for a missing skeleton or one without an animation state.

#include "engine/object/Handle.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace location1
{

template <class T>
void ListenStart(engine::SkeletonComponent* skeleton, T* owner, void (T::*handler)(engine::TrackEntry*))
{
    if (!skeleton || !skeleton->GetAnimationState())
        return;
    engine::Handle<T> self(owner);
    skeleton->GetAnimationState()->OnStart.Add([self, handler](engine::TrackEntry* e) {
        if (T* o = self.Get())
            (o->*handler)(e);
    });
}

template <class T>
void ListenComplete(engine::SkeletonComponent* skeleton, T* owner, void (T::*handler)(engine::TrackEntry*))
{
    if (!skeleton || !skeleton->GetAnimationState())
        return;
    engine::Handle<T> self(owner);
    skeleton->GetAnimationState()->OnComplete.Add([self, handler](engine::TrackEntry* e) {
        if (T* o = self.Get())
            (o->*handler)(e);
    });
}

template <class T>
void ListenEvent(engine::SkeletonComponent* skeleton, T* owner,
                 void (T::*handler)(engine::TrackEntry*, const engine::SkeletonEvent&))
{
    if (!skeleton || !skeleton->GetAnimationState())
        return;
    engine::Handle<T> self(owner);
    skeleton->GetAnimationState()->OnEvent.Add([self, handler](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
        if (T* o = self.Get())
            (o->*handler)(e, ev);
    });
}

} // namespace location1
