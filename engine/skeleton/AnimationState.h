#pragma once
// Plays animations of one skeleton on numbered tracks and tells listeners what happens.
//
// Tracks: each holds a current entry, the entries it is still mixing out and a queue of entries
// waiting behind it. Higher tracks are applied over lower ones; track 0 poses from the setup pose.
// Setting an animation replaces the current entry (an "interrupt" for it, a "start" for the new
// one); an entry set and replaced before it was ever applied is dropped outright ("interrupt",
// then "end"; nothing mixes from it). Queueing puts an entry behind the last one of the track:
//   delay > 0   it takes over once the previous entry's track time (as last applied) reaches delay;
//   delay <= 0  it takes over when the previous entry ends (its duration, or the end of its current
//               loop), less its own mix duration, plus delay.
// On an empty track a queued entry starts at once and its clock waits `delay` seconds.
//
// Notices: start, interrupt, end (the entry left its track; mixing out counts as still playing),
// dispose (the entry is gone for good: after its end, or dropped from a queue unplayed), complete
// (a non-looping entry once when it reaches its end, also when its track time was set to or past
// the end; a looping entry at the end of every loop, and at every application when its animation
// has no length; a zero-length one-shot once) and named events (an entry being mixed
// out with a mix duration above 0 still fires its events and completions). While an entry plays
// backwards (a negative time scale) it fires neither events nor completions.
// Within one application: the events up to the end of a loop, its completion, then the events
// of the next loop. An update delivers the takeovers and ends it caused; the application after it
// delivers events and completions, the entries being mixed out first.
// Notices are queued and delivered at the end of every public call (set, queue, clear, update,
// apply), first to the entry's own listeners, then to the state's. A listener may set animations,
// add or remove listeners (itself too) and advance the state: notices raised meanwhile join the
// queue in order and are delivered in the same pass.
//
// Tables (AnimationTableHook): the start, interrupt and complete tables are called for each such
// notice in notice order, synchronously, at the end of the call that queued it and before any
// listener hears of it; when an entry is replaced, the interrupt call for the old entry comes
// before the start call for the new one. A table may itself set animations; its notices and
// table calls follow in order, and listeners still come after every table call.
//
// Unknown animation names and bad track numbers give one log line and a detached entry that is on
// no track (never null), so callers may go on using the result.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/skeleton/AnimationTableHook.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine
{

class Skeleton;

class AnimationState : public std::enable_shared_from_this<AnimationState>
{
public:
    // `label` names the skeleton in log lines.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data, std::string label = {});
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const { return *_data; }
    static constexpr int kMaxTracks = 64;

    // Scales every track's time (0 holds all of them still, negative plays them backwards).
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }

    TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
    TrackEntry* SetAnimation(int track, const SkeletalAnimation& animation, bool loop);
    TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const SkeletalAnimation& animation, bool loop, float delay);
    // The empty animation poses nothing: blending to it over `mixDuration` fades the track out,
    // after which the track is empty.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    // Every track with an entry fades out over `mixDuration`.
    void SetEmptyAnimations(float mixDuration);
    // Ends the track's entries at once (end notices, no interrupt) and drops its queue.
    void ClearTrack(int track);
    void ClearTracks();

    // The current entry of the track; null when the track is empty.
    TrackEntry* GetCurrent(int track) const;
    // Number of track slots in use (some may be empty).
    size_t TrackCount() const { return _tracks.size(); }

    // Advances every track by `delta` seconds (times the state's time scale).
    void Update(float delta);
    // Poses `skeleton` from every track; false when no track had anything to apply.
    bool Apply(Skeleton& skeleton);

    // General listeners, called after the entry's own.
    Event<TrackEntry*> OnStart;
    Event<TrackEntry*> OnInterrupt;
    Event<TrackEntry*> OnEnd;
    Event<TrackEntry*> OnDispose;
    Event<TrackEntry*> OnComplete;
    Event<TrackEntry*, const SkeletonEvent&> OnEvent;

    // One table per kind; a later registration of the same kind replaces the earlier one.
    void SetTable(AnimationTableKind kind, AnimationTableHook* table);
    AnimationTableHook* GetTable(AnimationTableKind kind) const;

    // The animation with no length and no timelines ("<empty>").
    static const SkeletalAnimation& EmptyAnimation();

private:
    enum class NoticeKind : uint8_t
    {
        Start,
        Interrupt,
        End,
        Dispose,
        Complete,
        Event,
    };
    struct Notice
    {
        NoticeKind kind;
        std::shared_ptr<TrackEntry> entry;
        const SkeletonEvent* event;
    };
    struct TableCall
    {
        AnimationTableKind kind;
        std::shared_ptr<TrackEntry> entry;
    };

    bool CheckTrack(int track, std::string_view what) const;
    TrackEntry* Detached(const SkeletalAnimation& animation, bool loop);
    // An entry that left for good (its end or dispose was delivered): kept for reuse.
    void Spent(const std::shared_ptr<TrackEntry>& entry);
    // Entries spent during the pass that just ended become reusable.
    void Recycle();
    void Notify(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry);
    const SkeletalAnimation* Find(std::string_view name, int track) const;
    std::shared_ptr<TrackEntry> NewEntry(int track, const SkeletalAnimation& animation, bool loop,
                                         const TrackEntry* last);
    std::shared_ptr<TrackEntry>& Slot(int track);
    void SetCurrent(int track, const std::shared_ptr<TrackEntry>& entry, bool interrupt);
    std::shared_ptr<TrackEntry> SetAnimationNoFinish(int track, const SkeletalAnimation& animation, bool loop);
    std::shared_ptr<TrackEntry> AddAnimationNoFinish(int track, const SkeletalAnimation& animation, bool loop,
                                                     float delay, const float* mixOverride);
    void ClearTrackNoFinish(int track);
    void DisposeNext(TrackEntry& entry);
    bool UpdateMixingFrom(TrackEntry& to, float delta);
    float ApplyMixingFrom(TrackEntry& to, Skeleton& skeleton, bool fromSetup);
    void QueueEvents(const std::shared_ptr<TrackEntry>& entry, float animationTime);

    void Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event = nullptr);
    // Runs the pending table calls, then delivers the queued notices; nested calls fold into the
    // outer one.
    void Finish();
    void Drain();

    std::shared_ptr<const SkeletonData> _data;
    std::string _label;
    std::vector<std::shared_ptr<TrackEntry>> _tracks;
    float _timeScale = 1.0f;
    std::shared_ptr<AnimationTableHook::Slots> _tables;
    std::vector<Notice> _queue;
    std::vector<TableCall> _tableCalls;
    bool _draining = false;
    bool _callingTables = false;
    std::shared_ptr<TrackEntry> _detached;
    // Entries that left the state. Their memory stays valid, so a pointer a caller kept never
    // dangles; those spent in the running pass are not handed out again before it ends.
    std::vector<std::shared_ptr<TrackEntry>> _spent;
    std::vector<std::shared_ptr<TrackEntry>> _spentInPass;
};

} // namespace engine
