/*
 * Plays skeletal animations on numbered tracks and blends from one to the next. Each track slot
 * holds its current entry, which owns a chain of queued entries through _next and a chain of
 * older, fading entries through _mixingFrom. Update moves the clocks, promotes queued entries and
 * retires finished ones; Apply then poses the skeleton, collects the events passed and records the
 * times shown, which the next Update takes over as the last applied ones. Changes are only queued
 * while the tracks are being altered; Finish calls the table hooks first and then lets Drain
 * deliver the notices to the listeners. Entries that have left are kept and reused.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine
{
namespace
{
// fmod keeps the sign of its first argument, so a negative time is lifted by one duration: -0.5 in
// a 2 second loop becomes 1.5.
float Wrap(float t, float duration)
{
    float r = std::fmod(t, duration);
    return r < 0.0f ? r + duration : r;
}

// Clears a flag and a list when the scope ends, also when a listener throws.
template <class List>
struct PassGuard
{
    bool& flag;
    List& list;
    ~PassGuard()
    {
        flag = false;
        list.clear();
    }
};
} // namespace

// ---- TrackEntry ----

bool TrackEntry::IsEmptyAnimation() const { return _animation == &AnimationState::EmptyAnimation(); }

// Brings a reused entry back to the state of a fresh one. The listeners must go too, or those set
// by the entry's former user would hear about the new animation.
void TrackEntry::Reset()
{
    _animation = nullptr;
    _trackIndex = 0;
    _loop = false;
    _backwards = false;
    _delay = 0.0f;
    _trackTime = 0.0f;
    _trackLast = -1.0f;
    _nextTrackLast = -1.0f;
    _trackEnd = std::numeric_limits<float>::max();
    // Events fire for times after the last one, so -1 lets a key at time 0 fire on the first
    // Apply.
    _animationLast = -1.0f;
    _nextAnimationLast = -1.0f;
    _timeScale = 1.0f;
    _alpha = 1.0f;
    _mixTime = 0.0f;
    _mixDuration = 0.0f;
    _next = nullptr;
    _mixingFrom = nullptr;
    _mixingTo = nullptr;
    OnStart.Clear();
    OnInterrupt.Clear();
    OnEnd.Clear();
    OnDispose.Clear();
    OnComplete.Clear();
    OnEvent.Clear();
}

float TrackEntry::AnimationTime() const { return AnimationTimeAt(_trackTime); }

// At track time 5, a 2 second animation is at 1 when looped and holds at 2 when not. A looped
// animation of zero length stays at 0, as wrapping by zero would give NaN.
float TrackEntry::AnimationTimeAt(float trackTime) const
{
    float d = _animation->Duration();
    if (_loop)
        return d > 0.0f ? Wrap(trackTime, d) : 0.0f;
    return std::clamp(trackTime, 0.0f, d);
}

void TrackEntry::SetTrackTime(float seconds)
{
    if (WasApplied() && seconds < _trackTime)
    {
        // The entry was shown up to a later time: count it as last applied just before the new
        // one, so that what is keyed from there on fires again.
        float t = std::max(seconds, 0.0f);
        // The event range excludes its lower end, so the last time must lie just below the new one
        // for a key exactly there to fire. At 0 it is -1, as for an entry not yet applied.
        float last = t > 0.0f ? std::nextafter(AnimationTimeAt(t), -1.0f) : -1.0f;
        // Both pairs are set because Update copies the next values over the last ones; with only
        // the last ones set, the old times would come back.
        _trackLast = _nextTrackLast = t;
        _animationLast = _nextAnimationLast = last;
    }
    _trackTime = seconds;
}

Value TrackEntryPointerType::Default() const { return Value::From<TrackEntry*>(nullptr); }

const TypeInfo& TypeOfImpl<TrackEntry*>::Get()
{
    static TrackEntryPointerType type;
    return type;
}

// ---- AnimationTableHook ----

AnimationTableHook::~AnimationTableHook()
{
    // The slots are held weakly, since a state may be gone before its hook. One hook can sit in
    // several slots, so each is checked; a slot since given to another hook is left alone.
    for (auto& weak : _registeredIn)
        if (auto slots = weak.lock())
            for (AnimationTableHook*& t : slots->tables)
                if (t == this)
                    t = nullptr;
}

// ---- AnimationState ----

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, std::string label)
    : _data(data ? std::move(data) : std::make_shared<SkeletonData>()), _label(std::move(label)),
      _tables(std::make_shared<AnimationTableHook::Slots>())
{
}

AnimationState::~AnimationState() = default;

const SkeletalAnimation& AnimationState::EmptyAnimation()
{
    // There is one shared object because IsEmptyAnimation compares addresses; a second empty
    // animation with the same name would not be recognised.
    static const SkeletalAnimation empty("<empty>", 0.0f);
    return empty;
}

void AnimationState::SetTable(AnimationTableKind kind, AnimationTableHook* table)
{
    int k = static_cast<int>(kind);
    if (k < 0 || k > 2)
        return;
    // The slot holds a bare pointer and does not own the hook. Registering the slots with the hook
    // below is what lets its destructor clear that pointer.
    _tables->tables[k] = table;
    if (!table)
        return;
    auto& reg = table->_registeredIn;
    // Slots of states that no longer exist are dropped here, so a hook that outlives many states
    // does not gather dead references.
    std::erase_if(reg, [](const std::weak_ptr<AnimationTableHook::Slots>& w) { return w.expired(); });
    bool known = std::any_of(reg.begin(), reg.end(), [&](const auto& w) { return w.lock() == _tables; });
    if (!known)
        reg.push_back(_tables);
}

AnimationTableHook* AnimationState::GetTable(AnimationTableKind kind) const
{
    int k = static_cast<int>(kind);
    return k >= 0 && k <= 2 ? _tables->tables[k] : nullptr;
}

// The upper bound matters because Slot grows the track list up to the index it is given.
bool AnimationState::CheckTrack(int track, std::string_view what) const
{
    if (track >= 0 && track < kMaxTracks)
        return true;
    Log::Error(Str("skeleton '", _label, "': track ", track, " is out of range (0 to ", kMaxTracks - 1, ") for ", what));
    return false;
}

// _data needs no null test, as the constructor puts an empty SkeletonData in place of a null one.
const SkeletalAnimation* AnimationState::Find(std::string_view name, int track) const
{
    const SkeletalAnimation* a = _data->FindAnimation(name);
    if (!a)
        Log::Error(Str("skeleton '", _label, "' (", _data->Name(), "): no animation '", name, "' to play on track ",
                       track));
    return a;
}

// Gives callers a usable entry when a request fails, so that they can set fields and listeners
// without a null check. It has track -1 and is never put in a slot, so it does not play. The state
// holds it until the next failed request replaces it.
TrackEntry* AnimationState::Detached(const SkeletalAnimation& animation, bool loop)
{
    if (_detached)
        Spent(_detached);
    _detached = NewEntry(-1, animation, loop, nullptr);
    if (!_draining)
        Recycle();
    return _detached.get();
}

// Takes an entry out of use. Its links are cut so that it no longer keeps other entries alive,
// which would stop NewEntry from reusing them.
void AnimationState::Spent(const std::shared_ptr<TrackEntry>& entry)
{
    entry->_next = nullptr;
    entry->_mixingFrom = nullptr;
    entry->_mixingTo = nullptr;
    _spentInPass.push_back(entry);
}

// Makes the entries set aside by Spent available to NewEntry. During a delivery this waits until
// the end, so that an entry whose pointer a listener has just received is not reset and handed out
// again within the same pass.
void AnimationState::Recycle()
{
    for (std::shared_ptr<TrackEntry>& e : _spentInPass)
        _spent.push_back(std::move(e));
    _spentInPass.clear();
}

// Takes an entry from the spent list or allocates one, then fills it. The blend length comes from
// the skeleton data for the pair of animations and is 0 without a predecessor. Only the
// animation's address is stored, so the animation must outlive the entry's use.
std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const SkeletalAnimation& animation, bool loop,
                                                     const TrackEntry* last)
{
    std::shared_ptr<TrackEntry> e;
    // Reuse an entry that has left for good and that no caller holds a shared reference to; the
    // memory of every entry stays valid for the state's life.
    for (size_t i = _spent.size(); i-- > 0;)
        if (_spent[i].use_count() == 1)
        {
            e = std::move(_spent[i]);
            _spent.erase(_spent.begin() + static_cast<std::ptrdiff_t>(i));
            e->Reset();
            break;
        }
    if (!e)
        e = std::make_shared<TrackEntry>();
    e->_animation = &animation;
    e->_trackIndex = track;
    e->_loop = loop;
    e->_mixDuration = last ? _data->GetMix(last->_animation, &animation) : 0.0f;
    return e;
}

// The track must already be checked as non-negative. Growing the list moves its elements, so a
// returned reference must not be kept across a call for a higher track.
std::shared_ptr<TrackEntry>& AnimationState::Slot(int track)
{
    if (static_cast<size_t>(track) >= _tracks.size())
        _tracks.resize(static_cast<size_t>(track) + 1);
    return _tracks[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::GetCurrent(int track) const
{
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size())
        return nullptr;
    return _tracks[static_cast<size_t>(track)].get();
}

// ---- setting and queueing ----

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop)
{
    if (!CheckTrack(track, Str("animation '", animationName, "'")))
        return Detached(EmptyAnimation(), loop);
    const SkeletalAnimation* a = Find(animationName, track);
    if (!a)
        return Detached(EmptyAnimation(), loop);
    return SetAnimation(track, *a, loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const SkeletalAnimation& animation, bool loop)
{
    if (!CheckTrack(track, Str("animation '", animation.Name(), "'")))
        return Detached(animation, loop);
    // A listener or table hook may drop the last outside reference to this state during Finish.
    // When the state is owned by a shared_ptr, this copy keeps it alive until the call returns;
    // otherwise it is empty and has no effect.
    auto keepAlive = weak_from_this().lock();
    TrackEntry* e = SetAnimationNoFinish(track, animation, loop).get();
    // Outside a running pass, Start is delivered here, before the caller receives the entry, so a
    // listener set on the returned entry does not hear that Start.
    Finish();
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay)
{
    if (!CheckTrack(track, Str("animation '", animationName, "'")))
        return Detached(EmptyAnimation(), loop);
    const SkeletalAnimation* a = Find(animationName, track);
    if (!a)
        return Detached(EmptyAnimation(), loop);
    return AddAnimation(track, *a, loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, const SkeletalAnimation& animation, bool loop, float delay)
{
    if (!CheckTrack(track, Str("animation '", animation.Name(), "'")))
        return Detached(animation, loop);
    auto keepAlive = weak_from_this().lock();
    TrackEntry* e = AddAnimationNoFinish(track, animation, loop, delay, nullptr).get();
    Finish();
    return e;
}

// Fades a track out: the empty animation blends from the current one over mixDuration. The same
// length as track end makes Update free the track once the blend is done.
TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration)
{
    if (!CheckTrack(track, "the empty animation"))
        return Detached(EmptyAnimation(), false);
    auto keepAlive = weak_from_this().lock();
    std::shared_ptr<TrackEntry> e = SetAnimationNoFinish(track, EmptyAnimation(), false);
    e->_mixDuration = mixDuration;
    e->_trackEnd = mixDuration;
    Finish();
    return e.get();
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay)
{
    if (!CheckTrack(track, "the empty animation"))
        return Detached(EmptyAnimation(), false);
    auto keepAlive = weak_from_this().lock();
    // The blend length is passed in and not set afterwards, because a delay of 0 or less is worked
    // out from it: after an unlooped 2 second animation, delay 0 and a blend of 0.5 start the fade
    // at 1.5.
    std::shared_ptr<TrackEntry> e = AddAnimationNoFinish(track, EmptyAnimation(), false, delay, &mixDuration);
    e->_trackEnd = mixDuration;
    Finish();
    return e.get();
}

void AnimationState::SetEmptyAnimations(float mixDuration)
{
    auto keepAlive = weak_from_this().lock();
    for (size_t i = 0; i < _tracks.size(); ++i)
        if (_tracks[i])
        {
            std::shared_ptr<TrackEntry> e = SetAnimationNoFinish(static_cast<int>(i), EmptyAnimation(), false);
            e->_mixDuration = mixDuration;
            e->_trackEnd = mixDuration;
        }
    // One Finish after the loop means that hooks and listeners are called when all the tracks have
    // already been changed.
    Finish();
}

// Replaces the current entry and drops everything queued behind it, leaving the notices for the
// caller's Finish. The caller can thus adjust the new entry before anyone is told of it.
std::shared_ptr<TrackEntry> AnimationState::SetAnimationNoFinish(int track, const SkeletalAnimation& animation,
                                                                 bool loop)
{
    bool interrupt = true;
    std::shared_ptr<TrackEntry> current = Slot(track);
    if (current)
    {
        if (!current->WasApplied())
        {
            // Never shown: drop it outright and blend from what it was blending from.
            std::shared_ptr<TrackEntry> from = std::move(current->_mixingFrom);
            current->_mixingFrom = nullptr;
            if (from)
                from->_mixingTo = nullptr;
            // The older entry goes back into the slot so that SetCurrent blends from it and
            // NewEntry looks up the blend length for that pair. If there was none, the new entry
            // starts without a blend.
            Slot(track) = from;
            Notify(NoticeKind::Interrupt, current);
            Queue(NoticeKind::End, current);
            DisposeNext(*current);
            current = from;
            // The older entry was already reported as interrupted when the dropped one replaced
            // it, so it must not be reported again.
            interrupt = false;
        }
        else
            DisposeNext(*current);
    }
    std::shared_ptr<TrackEntry> entry = NewEntry(track, animation, loop, current.get());
    SetCurrent(track, entry, interrupt);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimationNoFinish(int track, const SkeletalAnimation& animation,
                                                                 bool loop, float delay, const float* mixOverride)
{
    std::shared_ptr<TrackEntry> last = Slot(track);
    if (last)
        while (last->_next)
            last = last->_next;
    std::shared_ptr<TrackEntry> entry = NewEntry(track, animation, loop, last.get());
    if (mixOverride)
        entry->_mixDuration = *mixOverride;
    // On an empty track the entry becomes current at once, and Start is sent even if a delay is
    // still to run; Update counts that delay down before the entry plays.
    if (!last)
        SetCurrent(track, entry, true);
    else
    {
        last->_next = entry;
        if (delay <= 0.0f)
        {
            // Counted from the end of the previous entry (of its current loop when it loops).
            float d = last->_animation->Duration();
            if (d > 0.0f)
            {
                // For a 2 second loop at track time 5, floor(5 / 2) is 2, so the current loop ends
                // at 2 * 3 = 6; with a blend of 0.2 and delay 0, the new entry takes over at 5.8.
                // Unlooped at time 5, the end is already past and 5 itself is used.
                float end = last->_loop ? d * (1.0f + std::floor(std::max(0.0f, last->_trackTime) / d))
                                        : std::max(d, last->_trackTime);
                delay += end - entry->_mixDuration;
            }
            else
                delay += last->_trackTime;
        }
    }
    entry->_delay = delay;
    return entry;
}

// Puts the entry in the slot and makes the former one its blend source, together with whatever
// that one was still blending from. The new entry owns the old one, while _mixingTo is a plain
// pointer back, so the two do not keep each other alive. Interrupt for the old entry is queued
// ahead of Start for the new one.
void AnimationState::SetCurrent(int track, const std::shared_ptr<TrackEntry>& entry, bool interrupt)
{
    std::shared_ptr<TrackEntry> from = Slot(track);
    Slot(track) = entry;
    if (from)
    {
        entry->_mixingFrom = from;
        from->_mixingTo = entry.get();
        entry->_mixTime = 0.0f;
        if (interrupt)
            Notify(NoticeKind::Interrupt, from);
    }
    Notify(NoticeKind::Start, entry);
}

// Queued entries never became current, so they get Dispose without End. The notices hold them
// until delivery, which is why the chain can be cut here.
void AnimationState::DisposeNext(TrackEntry& entry)
{
    for (std::shared_ptr<TrackEntry> n = entry._next; n; n = n->_next)
        Queue(NoticeKind::Dispose, n);
    entry._next = nullptr;
}

// ---- clearing ----

void AnimationState::ClearTrack(int track)
{
    if (!CheckTrack(track, "clearing"))
        return;
    auto keepAlive = weak_from_this().lock();
    ClearTrackNoFinish(track);
    Finish();
}

void AnimationState::ClearTracks()
{
    auto keepAlive = weak_from_this().lock();
    for (size_t i = 0; i < _tracks.size(); ++i)
        ClearTrackNoFinish(static_cast<int>(i));
    Finish();
}

// Removes the current entry, its queue and every older entry still fading under it, with an End
// for each that was playing. The skeleton is not touched and keeps its last pose.
void AnimationState::ClearTrackNoFinish(int track)
{
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size())
        return;
    std::shared_ptr<TrackEntry> current = _tracks[static_cast<size_t>(track)];
    if (!current)
        return;
    _tracks[static_cast<size_t>(track)] = nullptr;
    Queue(NoticeKind::End, current);
    DisposeNext(*current);
    for (std::shared_ptr<TrackEntry> entry = current; entry->_mixingFrom;)
    {
        std::shared_ptr<TrackEntry> from = std::move(entry->_mixingFrom);
        entry->_mixingFrom = nullptr;
        from->_mixingTo = nullptr;
        Queue(NoticeKind::End, from);
        entry = from;
    }
}

// ---- advancing ----

void AnimationState::Update(float delta)
{
    auto keepAlive = weak_from_this().lock();
    delta *= _timeScale;
    for (size_t i = 0; i < _tracks.size(); ++i)
    {
        std::shared_ptr<TrackEntry> current = _tracks[i];
        if (!current)
            continue;
        // Takes over the times recorded by the last Apply. They mark where the next event range
        // starts and how far the entry has really been shown.
        current->_animationLast = current->_nextAnimationLast;
        current->_trackLast = current->_nextTrackLast;
        float currentDelta = delta * current->_timeScale;
        if (currentDelta != 0.0f)
            current->_backwards = currentDelta < 0.0f;
        if (current->_delay > 0.0f)
        {
            // A wait runs down with the clock whichever way the entry plays.
            current->_delay -= std::fabs(currentDelta);
            if (current->_delay > 0.0f)
                continue;
            // What is left of the step after the wait is played in the entry's direction: a delay
            // of 0.1 and a step of 0.25 leave -0.15, which gives 0.15 forwards or -0.15 backwards.
            currentDelta = currentDelta < 0.0f ? current->_delay : -current->_delay;
            current->_delay = 0.0f;
        }
        std::shared_ptr<TrackEntry> next = current->_next;
        if (next)
        {
            // The queued entry takes over once the current one has played up to its delay; the
            // time past that point carries over.
            float nextTime = current->_trackLast - next->_delay;
            // The test uses the time last applied, not the running track time, so the current
            // entry has been shown up to the delay before it gives way.
            if (nextTime >= 0.0f)
            {
                next->_delay = 0.0f;
                // The overshoot is in the current entry's time; dividing by its time scale turns
                // it into state time. With scales of 1, last time 1.1, delay 1.0 and a step of
                // 0.1, the new entry starts at 0.1 + 0.1 = 0.2. A scale of 0 would divide by zero,
                // so nothing carries over.
                next->_trackTime +=
                    current->_timeScale == 0.0f ? 0.0f : (nextTime / current->_timeScale + delta) * next->_timeScale;
                current->_trackTime += currentDelta;
                current->_next = nullptr;
                SetCurrent(static_cast<int>(i), next, true);
                // This branch skips UpdateMixingFrom, so the blend times along the whole chain are
                // advanced here; otherwise the blends would stand still for one step.
                for (TrackEntry* e = next.get(); e->_mixingFrom; e = e->_mixingFrom.get())
                    e->_mixTime += std::fabs(delta);
                continue;
            }
        }
        else if (current->_trackLast >= current->_trackEnd && !current->_mixingFrom)
        {
            // With nothing queued, the track is freed only after its end time has been applied and
            // no older entry is fading. Emptying the slot does not destroy the entry, since the
            // End notice holds it.
            _tracks[i] = nullptr;
            Queue(NoticeKind::End, current);
            DisposeNext(*current);
            continue;
        }
        if (current->_mixingFrom && UpdateMixingFrom(*current, delta))
        {
            std::shared_ptr<TrackEntry> from = std::move(current->_mixingFrom);
            current->_mixingFrom = nullptr;
            while (from)
            {
                from->_mixingTo = nullptr;
                Queue(NoticeKind::End, from);
                std::shared_ptr<TrackEntry> deeper = std::move(from->_mixingFrom);
                from->_mixingFrom = nullptr;
                from = std::move(deeper);
            }
        }
        current->_trackTime += currentDelta;
    }
    Finish();
}

// Works from the oldest entry up, advancing each fading entry and removing those whose blend is
// over. Returns true only when nothing older is left under `to`.
bool AnimationState::UpdateMixingFrom(TrackEntry& to, float delta)
{
    std::shared_ptr<TrackEntry> from = to._mixingFrom;
    if (!from)
        return true;
    bool finished = UpdateMixingFrom(*from, delta);
    from->_animationLast = from->_nextAnimationLast;
    from->_trackLast = from->_nextTrackLast;
    // The older entry goes once it has been applied at least once and the blend is over.
    if (to._mixTime > 0.0f && to._mixTime >= to._mixDuration)
    {
        // An older entry still fading further down is handed on to `to`, so it is not cut off in
        // the middle of its own blend.
        to._mixingFrom = std::move(from->_mixingFrom);
        from->_mixingFrom = nullptr;
        if (to._mixingFrom)
            to._mixingFrom->_mixingTo = &to;
        from->_mixingTo = nullptr;
        Queue(NoticeKind::End, from);
        return finished;
    }
    // A fading entry keeps playing at its own speed, whatever the time scale of the entry
    // replacing it.
    float fromDelta = delta * from->_timeScale;
    if (fromDelta != 0.0f)
        from->_backwards = fromDelta < 0.0f;
    from->_trackTime += fromDelta;
    // Blends progress with the clock also while the state plays backwards.
    to._mixTime += std::fabs(delta);
    return false;
}

// Poses the skeleton track by track, lower tracks first, and returns whether any track had an
// entry past its delay. An entry beyond its track end with nothing queued or fading is applied at
// weight 0 until Update removes it.
bool AnimationState::Apply(Skeleton& skeleton)
{
    auto keepAlive = weak_from_this().lock();
    bool applied = false;
    for (size_t i = 0; i < _tracks.size(); ++i)
    {
        std::shared_ptr<TrackEntry> current = _tracks[i];
        if (!current || current->_delay > 0.0f)
            continue;
        applied = true;
        bool fromSetup = i == 0;
        float mix = current->_alpha;
        if (current->_mixingFrom)
        {
            // The fading entries go first and the current one is laid over them by its share of
            // the blend: 0.1 into a blend of 0.4 with alpha 0.8 gives 0.25 * 0.8 = 0.2. Starting
            // from the setup pose is left to the oldest entry, or its result would be overwritten.
            mix *= ApplyMixingFrom(*current, skeleton, fromSetup);
            fromSetup = false;
        }
        else if (current->_trackTime >= current->_trackEnd && !current->_next)
            mix = 0.0f;
        float animationTime = current->AnimationTime();
        SkeletalAnimation::ApplyOptions o;
        o.alpha = mix;
        o.fromSetup = fromSetup;
        current->_animation->Apply(skeleton, animationTime, o);
        // The range starts at the time taken over by Update, so a second Apply without an Update
        // between them queues the same events again.
        QueueEvents(current, animationTime);
        current->_nextAnimationLast = animationTime;
        current->_nextTrackLast = current->_trackTime;
    }
    Finish();
    return applied;
}

// Applies the entries below `to`, oldest first, and returns how far the blend into `to` has come,
// from 0 to 1. `to` must have a _mixingFrom. A blend without length counts as complete, and its
// outgoing entry fires no more events.
float AnimationState::ApplyMixingFrom(TrackEntry& to, Skeleton& skeleton, bool fromSetup)
{
    std::shared_ptr<TrackEntry> from = to._mixingFrom;
    if (from->_mixingFrom)
    {
        ApplyMixingFrom(*from, skeleton, fromSetup);
        fromSetup = false;
    }
    float mix = to._mixDuration <= 0.0f ? 1.0f : std::min(1.0f, to._mixTime / to._mixDuration);
    float animationTime = from->AnimationTime();
    SkeletalAnimation::ApplyOptions o;
    o.alpha = from->_alpha;
    o.fromSetup = fromSetup;
    o.mixingTo = to._animation;
    o.fadeAlpha = 1.0f - mix;
    o.attachments = false;
    from->_animation->Apply(skeleton, animationTime, o);
    if (to._mixDuration > 0.0f)
        QueueEvents(from, animationTime);
    from->_nextAnimationLast = animationTime;
    from->_nextTrackLast = from->_trackTime;
    return mix;
}

// Queues the events passed since the last applied time, and Complete when an end was reached. An
// entry playing backwards gives neither.
void AnimationState::QueueEvents(const std::shared_ptr<TrackEntry>& entry, float animationTime)
{
    if (entry->_backwards)
        return;
    const SkeletalAnimation& anim = *entry->_animation;
    const std::vector<SkeletonEvent>& events = anim.Events();
    float duration = anim.Duration();
    float last = entry->_animationLast;
    // Before the first Apply this time is -1, whose loop number would be -1; without the limit,
    // the first frame of a loop would count as a completed one.
    float trackLast = std::max(entry->_trackLast, 0.0f);
    // Events keyed in (after, upTo].
    auto fire = [&](float after, float upTo) {
        // The binary search needs the events sorted by time. The notice keeps a pointer into the
        // animation's own list, so that list must not change before delivery.
        auto it = std::upper_bound(events.begin(), events.end(), after,
                                   [](float t, const SkeletonEvent& e) { return t < e.time; });
        for (; it != events.end() && it->time <= upTo; ++it)
            Queue(NoticeKind::Event, entry, &*it);
    };
    if (entry->_loop)
    {
        if (duration <= 0.0f)
        {
            fire(last, 0.0f);
            Notify(NoticeKind::Complete, entry);
            return;
        }
        // Compares loop numbers: for a 2 second loop, going from 1.9 to 2.1 changes 0 to 1. A step
        // over several loops, such as 1 to 7, still gives a single Complete, and the keys of the
        // loops skipped between are not repeated.
        bool wrapped = std::floor(entry->_trackTime / duration) > std::floor(trackLast / duration);
        if (!wrapped)
        {
            fire(last, animationTime);
            return;
        }
        // The end of the loop, the completion, then the start of the next loop.
        fire(last, duration);
        Notify(NoticeKind::Complete, entry);
        fire(-1.0f, animationTime);
        return;
    }
    fire(last, animationTime);
    // The last time is below the duration only until the end has been applied, so holding the
    // final pose does not send Complete again. With zero length, the initial -1 makes it fire
    // once.
    if (animationTime >= duration && last < duration)
        Notify(NoticeKind::Complete, entry);
}

// ---- notices ----

void AnimationState::Queue(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event)
{
    _queue.push_back({kind, entry, event});
}

// Start, Interrupt and Complete also go to the table hooks; End, Dispose and Event reach listeners
// only.
void AnimationState::Notify(NoticeKind kind, const std::shared_ptr<TrackEntry>& entry)
{
    Queue(kind, entry);
    switch (kind)
    {
    case NoticeKind::Start: _tableCalls.push_back({AnimationTableKind::Start, entry}); break;
    case NoticeKind::Interrupt: _tableCalls.push_back({AnimationTableKind::Interrupt, entry}); break;
    case NoticeKind::Complete: _tableCalls.push_back({AnimationTableKind::Complete, entry}); break;
    default: break;
    }
}

void AnimationState::Finish()
{
    if (_callingTables)
        return; // the outer pass calls these tables and then delivers
    if (!_tableCalls.empty())
    {
        _callingTables = true;
        PassGuard<std::vector<TableCall>> guard{_callingTables, _tableCalls};
        // A hook may change tracks and so append calls while this runs. The loop therefore rereads
        // the size, and copies each call because the list may move in memory; the hook is looked
        // up only now, so one removed in the meantime is not called.
        for (size_t i = 0; i < _tableCalls.size(); ++i)
        {
            TableCall call = _tableCalls[i];
            if (AnimationTableHook* table = _tables->tables[static_cast<int>(call.kind)])
                table->HandleCall(call.entry.get());
        }
    }
    // The hook pass has ended here, so a change made by a listener calls its hooks at once, while
    // its notices join the queue already being delivered.
    Drain();
}

void AnimationState::Drain()
{
    if (_draining)
        return; // a listener's own call: the running pass delivers what it queued
    _draining = true;
    // Runs on leaving the function, also when a listener throws: the notices still waiting are
    // then dropped, and later calls can deliver again.
    struct Done
    {
        AnimationState& s;
        ~Done()
        {
            s._draining = false;
            s._queue.clear();
            s.Recycle();
        }
    } done{*this};
    for (size_t i = 0; i < _queue.size(); ++i)
    {
        // Listeners may queue more notices, which can move the list, so the notice is copied; the
        // copy also keeps its entry alive during the calls.
        Notice n = _queue[i];
        TrackEntry* e = n.entry.get();
        switch (n.kind)
        {
        case NoticeKind::Start:
            e->OnStart(e);
            OnStart(e);
            break;
        case NoticeKind::Interrupt:
            e->OnInterrupt(e);
            OnInterrupt(e);
            break;
        // End is directly followed by Dispose, the entry's own listeners being called before the
        // state's. Only then is the entry given up for reuse.
        case NoticeKind::End:
            e->OnEnd(e);
            OnEnd(e);
            e->OnDispose(e);
            OnDispose(e);
            Spent(n.entry);
            break;
        case NoticeKind::Dispose:
            e->OnDispose(e);
            OnDispose(e);
            Spent(n.entry);
            break;
        case NoticeKind::Complete:
            e->OnComplete(e);
            OnComplete(e);
            break;
        case NoticeKind::Event:
            e->OnEvent(e, *n.event);
            OnEvent(e, *n.event);
            break;
        }
    }
}

} // namespace engine
