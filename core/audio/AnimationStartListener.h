#pragma once
// One handler on the start-of-entry notice of a skeleton's animation state, removed again from
// exactly that state (the skeleton may have built a new state since).

#include <functional>
#include <memory>

#include "engine/event/Event.h"

namespace engine
{
class AnimationState;
class SkeletonComponent;
class TrackEntry;
} // namespace engine

class AnimationStartListener
{
public:
    AnimationStartListener() = default;
    AnimationStartListener(const AnimationStartListener&) = delete;
    AnimationStartListener& operator=(const AnimationStartListener&) = delete;
    ~AnimationStartListener() { Remove(); }

    // False when the skeleton is missing or has no animation state yet.
    bool Add(engine::SkeletonComponent* skeleton, std::function<void(engine::TrackEntry*)> handler);
    void Remove();

private:
    std::weak_ptr<engine::AnimationState> _state;
    engine::Event<engine::TrackEntry*>::Token _token = 0;
};
