/*
 * Registers callbacks on a skeleton's animation state and lets them take themselves off once their
 * work is done. UntilComplete and UntilEvent wrap the handler in a closure that checks the owner,
 * runs the handler and removes the registration. The returned Subscription holds the same token,
 * so a caller can end the wait sooner.
 */
#include "locations/location6/Listen.h"

#include "core/interaction/CharacterUtils.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonEvent.h"
#include "engine/skeleton/TrackEntry.h"

namespace location6
{

namespace
{

std::shared_ptr<engine::AnimationState> StateOf(engine::SkeletonComponent* skeleton)
{
    // Yields null for a missing skeleton or state, which the callers turn into an empty
    // Subscription.
    engine::AnimationState* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    return state ? state->shared_from_this() : nullptr;
}

} // namespace

void Subscription::Remove() const
{
    if (auto state = _state.lock())
    {
        // Tokens are looked up in the list they came from, so the flag must match the
        // registration.
        if (_event)
            state->OnEvent.Remove(_token);
        else
            state->OnComplete.Remove(_token);
    }
}

bool Subscription::Active() const
{
    auto state = _state.lock();
    return state && (_event ? state->OnEvent.Contains(_token) : state->OnComplete.Contains(_token));
}

Subscription UntilComplete(engine::SkeletonComponent* skeleton, const engine::Component* owner, CompleteHandler handler)
{
    auto state = StateOf(skeleton);
    if (!state)
        return {};
    // The token is known only after Add returns, yet the closure needs it, so both share this
    // cell.
    auto token = std::make_shared<uint64_t>(0);
    // Weak, because the state stores the closure and a strong pointer would keep the state alive
    // through itself.
    std::weak_ptr<engine::AnimationState> weak = state;
    engine::Handle<engine::Component> self(const_cast<engine::Component*>(owner));
    *token = state->OnComplete.Add([weak, token, self, handler = std::move(handler)](engine::TrackEntry* e) {
        // A dead owner counts as done, and the handler is then not called.
        bool done = !self.Get() || handler(e);
        if (auto s = weak.lock(); s && done)
            s->OnComplete.Remove(*token);
    });
    return {weak, *token, false};
}

Subscription UntilEvent(engine::SkeletonComponent* skeleton, const engine::Component* owner, EventHandler handler)
{
    auto state = StateOf(skeleton);
    if (!state)
        return {};
    auto token = std::make_shared<uint64_t>(0);
    std::weak_ptr<engine::AnimationState> weak = state;
    engine::Handle<engine::Component> self(const_cast<engine::Component*>(owner));
    *token = state->OnEvent.Add(
        [weak, token, self, handler = std::move(handler)](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
            bool done = !self.Get() || handler(e, ev);
            if (auto s = weak.lock(); s && done)
                s->OnEvent.Remove(*token);
        });
    return {weak, *token, true};
}

bool IsBodyAnimation(const engine::TrackEntry* entry, const std::string& key)
{
    if (!entry)
        return false;
    // An empty lookup result is refused, or it would match an entry with an empty name.
    const std::string animation = CharacterUtils::GetValueFromDictionary(key);
    return !animation.empty() && entry->AnimationName() == animation;
}

} // namespace location6
