#pragma once
// One named animation of a skeleton: a duration, keyed bone and slot values, and an event timeline.
// Bone keys are offsets from the setup pose (degrees added, distances added, scales multiplied);
// slot colours and attachment names are absolute. Between keys values move linearly unless the
// earlier key is "stepped".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonEvent.h"

namespace engine
{

class Skeleton;

enum class TimelineProperty : uint8_t
{
    Rotate,
    Translate,
    Scale,
    Color,
    Attachment,
};

struct TimelineKey
{
    float time = 0.0f;
    float value[4] = {0, 0, 0, 0}; // rotate: angle; translate, scale: x, y; colour: r, g, b, a
    bool stepped = false;
};

struct ValueTimeline
{
    TimelineProperty property = TimelineProperty::Rotate;
    int target = 0; // bone index, or slot index for colours
    std::vector<TimelineKey> keys; // by time
};

struct AttachmentKey
{
    float time = 0.0f;
    std::string name; // empty: nothing shown
};

struct AttachmentTimeline
{
    int slot = 0;
    std::vector<AttachmentKey> keys; // by time
};

class SkeletalAnimation
{
public:
    SkeletalAnimation(std::string name, float duration) : _name(std::move(name)), _duration(duration) {}

    const std::string& Name() const { return _name; }
    float Duration() const { return _duration; }
    // Keyed events, by time.
    const std::vector<SkeletonEvent>& Events() const { return _events; }
    const std::vector<ValueTimeline>& ValueTimelines() const { return _values; }
    const std::vector<AttachmentTimeline>& AttachmentTimelines() const { return _attachments; }

    // True when some timeline keys this bone or slot property.
    bool Keys(TimelineProperty property, int target) const;

    struct ApplyOptions
    {
        float alpha = 1.0f;
        // Blend from the setup pose rather than from the current pose (the lowest entry of track 0).
        bool fromSetup = false;
        // An entry being mixed out: properties that `mixingTo` keys as well keep `alpha` (the newer
        // entry blends over them); the others fade with `alpha * fadeAlpha`.
        const SkeletalAnimation* mixingTo = nullptr;
        float fadeAlpha = 1.0f;
        bool attachments = true;
    };
    // Poses `skeleton` at `time` seconds into the animation.
    void Apply(Skeleton& skeleton, float time, const ApplyOptions& options) const;

    // ---- building (the data loader) ----
    void SetDuration(float seconds) { _duration = seconds; }
    void AddTimeline(ValueTimeline timeline);
    void AddTimeline(AttachmentTimeline timeline);
    void AddEvent(SkeletonEvent event);

private:
    static uint32_t PropertyId(TimelineProperty property, int target)
    {
        return (static_cast<uint32_t>(property) << 24) | static_cast<uint32_t>(target & 0xffffff);
    }

    std::string _name;
    float _duration;
    std::vector<ValueTimeline> _values;
    std::vector<AttachmentTimeline> _attachments;
    std::vector<SkeletonEvent> _events;
    std::vector<uint32_t> _keyed; // sorted property ids
};

} // namespace engine
