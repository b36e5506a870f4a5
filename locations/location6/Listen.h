#pragma once
// Skeleton listeners of the location's scripted exchanges. A permanent listener follows its owner:
// it is skipped once the owner is gone. A one-shot listener stays until its handler returns true
// (it matched) and then removes itself; its Subscription removes it early. Nothing happens for a
// missing skeleton or one without an animation state.

#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace location6
{

using CompleteHandler = std::function<bool(engine::TrackEntry*)>;
using EventHandler = std::function<bool(engine::TrackEntry*, const engine::SkeletonEvent&)>;

// One registration on an animation state's completions or events.
class Subscription
{
public:
    Subscription() = default;
    Subscription(std::weak_ptr<engine::AnimationState> state, uint64_t token, bool event)
        : _state(std::move(state)), _token(token), _event(event)
    {
    }
    void Remove() const;
    bool Active() const;

private:
    std::weak_ptr<engine::AnimationState> _state;
    uint64_t _token = 0;
    bool _event = false;
};

// Until the handler returns true or `owner` is gone.
Subscription UntilComplete(engine::SkeletonComponent* skeleton, const engine::Component* owner, CompleteHandler handler);
Subscription UntilEvent(engine::SkeletonComponent* skeleton, const engine::Component* owner, EventHandler handler);

// For the owner's lifetime.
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

// The completed entry plays the current body's animation for `key`.
bool IsBodyAnimation(const engine::TrackEntry* entry, const std::string& key);

} // namespace location6
