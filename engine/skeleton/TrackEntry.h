#pragma once
// One animation playing (or queued) on one track of an animation state: its animation, loop flag,
// times, mixing and its own listeners. The state owns its entries, and a pointer to one stays valid
// memory for the state's life. Once an entry has left (its end or dispose notice was delivered) the
// state may reuse it for a later animation, its listeners cleared; a caller that keeps an entry
// longer than it plays holds a shared reference (shared_from_this), which keeps it from reuse.
//
// Times:
//   track time      seconds the entry has played (scaled by its time scale), from 0;
//   animation time  where in the animation that is: wrapped for looping entries, held at the end
//                   otherwise (setting the track time to the duration shows the last frame and
//                   reports the completion at the next application);
//   delay           queued behind another entry: the other entry's track time at which this one
//                   takes over; on an empty track: seconds before its track time starts to run.

#include <limits>
#include <memory>
#include <string>

#include "engine/event/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "engine/skeleton/SkeletalAnimation.h"
#include "engine/skeleton/SkeletonEvent.h"

namespace engine
{

class AnimationState;

class TrackEntry : public std::enable_shared_from_this<TrackEntry>
{
public:
    TrackEntry() = default;
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    const SkeletalAnimation& Animation() const { return *_animation; }
    const std::string& AnimationName() const { return _animation->Name(); }
    float AnimationDuration() const { return _animation->Duration(); }
    bool IsEmptyAnimation() const;
    int TrackIndex() const { return _trackIndex; }

    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Delay() const { return _delay; }
    void SetDelay(float seconds) { _delay = seconds; }
    float TrackTime() const { return _trackTime; }
    // Moving it forward plays the skipped part at the next application (its events, its completion);
    // moving it back plays the part after the new time again.
    void SetTrackTime(float seconds);
    // Track time after which the entry leaves its track when nothing is queued behind it
    // (the largest float for animations; the mix duration for the empty animation).
    float TrackEnd() const { return _trackEnd; }
    void SetTrackEnd(float seconds) { _trackEnd = seconds; }
    // 0 freezes the entry, negative values play it backwards.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    // Seconds over which this entry blends in over the one before it; 0: at once.
    float MixDuration() const { return _mixDuration; }
    void SetMixDuration(float seconds) { _mixDuration = seconds; }
    float MixTime() const { return _mixTime; }

    float AnimationTime() const;
    // The animation time at the last application; -1 before the first.
    float AnimationLast() const { return _animationLast; }
    // True once the track time has reached the animation's duration.
    bool IsComplete() const { return _trackTime >= _animation->Duration(); }
    // True once the entry has been applied to the skeleton at least once.
    bool WasApplied() const { return _nextTrackLast >= 0.0f; }

    TrackEntry* Next() const { return _next.get(); }
    TrackEntry* MixingFrom() const { return _mixingFrom.get(); }
    TrackEntry* MixingTo() const { return _mixingTo; }

    // Listeners of this entry alone; they run before the state's general listeners.
    Event<TrackEntry*> OnStart;
    Event<TrackEntry*> OnInterrupt;
    Event<TrackEntry*> OnEnd;
    Event<TrackEntry*> OnDispose;
    Event<TrackEntry*> OnComplete;
    Event<TrackEntry*, const SkeletonEvent&> OnEvent;

private:
    friend class AnimationState;
    void Reset();
    float AnimationTimeAt(float trackTime) const;

    const SkeletalAnimation* _animation = nullptr;
    int _trackIndex = 0;
    bool _loop = false;
    bool _backwards = false; // the last time step moved it backwards
    float _delay = 0.0f;
    float _trackTime = 0.0f;
    float _trackLast = -1.0f;
    float _nextTrackLast = -1.0f;
    float _trackEnd = std::numeric_limits<float>::max();
    float _animationLast = -1.0f;
    float _nextAnimationLast = -1.0f;
    float _timeScale = 1.0f;
    float _alpha = 1.0f;
    float _mixTime = 0.0f;
    float _mixDuration = 0.0f;
    std::shared_ptr<TrackEntry> _next;
    std::shared_ptr<TrackEntry> _mixingFrom;
    TrackEntry* _mixingTo = nullptr;
};

// Operations that scene data binds to notices take a TrackEntry*.
class TrackEntryPointerType final : public TypeInfo
{
public:
    TrackEntryPointerType() : TypeInfo(TypeKind::Other, "Engine.TrackEntry") {}
    Value Default() const override;
};

template <>
struct TypeOfImpl<TrackEntry*>
{
    static const TypeInfo& Get();
};

} // namespace engine
