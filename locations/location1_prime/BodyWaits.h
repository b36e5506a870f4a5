#pragma once
// One-shot waits on the active body's skeleton: its next animation event, or the completion that a
// test accepts. The handler is skipped once its owner is gone and removed when it has done.

#include <memory>

#include "core/interaction/CharacterUtils.h"
#include "engine/object/Handle.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "locations/location1_prime/Spine.h"

namespace Location1_::body
{

// Adds `handler(owner, args...)` to the chosen notice of the active body; a true result removes it.
template <class T, class Notice, class F>
void Until(T* owner, Notice engine::AnimationState::*notice, F handler)
{
    engine::SkeletonAnimation* s = CharacterUtils::GetCurrentAnimator();
    engine::AnimationState* st = spine::StateOf(s);
    if (!st)
        return;
    engine::Handle<T> self(owner);
    engine::Handle<engine::SkeletonAnimation> skeleton(s);
    auto token = std::make_shared<spine::Token>(0);
    *token = (st->*notice).Add([self, skeleton, token, notice, handler](auto... args) {
        T* o = self.Get();
        if (!o || !handler(*o, args...))
            return;
        if (engine::SkeletonAnimation* k = skeleton.Get())
            (k->GetAnimationState()->*notice).Remove(*token);
    });
}

// `then(owner)` at the next event of the active body.
template <class T, class F>
void NextEvent(T* owner, F then)
{
    Until(owner, &engine::AnimationState::OnEvent, [then](T& o, engine::TrackEntry*, const engine::SkeletonEvent&) {
        then(o);
        return true;
    });
}

// `done(owner, entry)` at each completion of the active body until it returns true.
template <class T, class F>
void CompletionUntil(T* owner, F done)
{
    Until(owner, &engine::AnimationState::OnComplete, [done](T& o, engine::TrackEntry* e) { return e && done(o, e); });
}

} // namespace Location1_::body
