/*
 * Stores an animation's timelines and poses a skeleton from them at a given time. Building keeps
 * keys, events and property ids sorted, which the binary searches in Apply and Keys depend on.
 * Apply finds the key in force for each timeline, samples towards the next one, and blends the
 * result over the setup pose or the current pose. Value timelines run first, then attachments,
 * which switch outright. Because the current pose can serve as the base, the order in which
 * animations are applied matters.
 */
#include "engine/skeleton/SkeletalAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine
{
namespace
{
// The last key at or before `t`; -1 when `t` comes before the first key.
template <class Key>
int KeyAtOrBefore(const std::vector<Key>& keys, float t)
{
    // The search finds the first key later than `t` and steps back one. With keys at 0, 0.5 and 1,
    // a `t` of 0.5 gives index 1; among keys at the same time the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

void Sample(const std::vector<TimelineKey>& keys, int k, float t, float out[4])
{
    const TimelineKey& a = keys[static_cast<size_t>(k)];
    // A stepped key holds its value until the next key, and the last key holds for good.
    if (a.stepped || static_cast<size_t>(k) + 1 >= keys.size())
    {
        std::copy(a.value, a.value + 4, out);
        return;
    }
    const TimelineKey& b = keys[static_cast<size_t>(k) + 1];
    float span = b.time - a.time;
    // Keys at 1 and 3 with values 10 and 20 give f = 0.25 at 1.5, so 12.5. Angles run straight as
    // well: keys of 0 and 270 turn 270 degrees, not 90 back.
    float f = span > 0.0f ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 0.0f;
    for (int i = 0; i < 4; ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
}

// Shortest signed turn from one angle to another, in (-180, 180].
float Turn(float from, float to)
{
    // fmod keeps the sign, so the result may lie up to a full turn either way: from 170 to -170
    // gives -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

// At full alpha the target is returned exactly, and an alpha above 1 cannot overshoot it.
float Blend(float base, float target, float alpha) { return alpha >= 1.0f ? target : base + (target - base) * alpha; }
} // namespace

bool SkeletalAnimation::Keys(TimelineProperty property, int target) const
{
    return std::binary_search(_keyed.begin(), _keyed.end(), PropertyId(property, target));
}

void SkeletalAnimation::AddTimeline(ValueTimeline timeline)
{
    // A stable sort keeps keys with equal times in the order given, which decides which of them
    // wins.
    std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
    uint32_t id = PropertyId(timeline.property, timeline.target);
    // Inserting in place keeps the ids sorted for Keys; a property keyed by two timelines is
    // simply listed twice.
    _keyed.insert(std::upper_bound(_keyed.begin(), _keyed.end(), id), id);
    _values.push_back(std::move(timeline));
}

void SkeletalAnimation::AddTimeline(AttachmentTimeline timeline)
{
    std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                     [](const AttachmentKey& a, const AttachmentKey& b) { return a.time < b.time; });
    uint32_t id = PropertyId(TimelineProperty::Attachment, timeline.slot);
    _keyed.insert(std::upper_bound(_keyed.begin(), _keyed.end(), id), id);
    _attachments.push_back(std::move(timeline));
}

void SkeletalAnimation::AddEvent(SkeletonEvent event)
{
    // An event goes behind those with the same time, so they stay in the order they were added.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const SkeletonEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

void SkeletalAnimation::Apply(Skeleton& skeleton, float time, const ApplyOptions& o) const
{
    std::vector<Bone>& bones = skeleton.Bones();
    std::vector<Slot>& slots = skeleton.Slots();
    float s[4];
    for (const ValueTimeline& tl : _values)
    {
        if (tl.keys.empty() || tl.target < 0)
            continue;
        float alpha = o.alpha;
        // With alpha 1 and fadeAlpha 0.25, a property the newer animation lacks is applied at
        // 0.25, while a shared one stays at 1.
        if (o.mixingTo && !o.mixingTo->Keys(tl.property, tl.target))
            alpha *= o.fadeAlpha;
        int k = KeyAtOrBefore(tl.keys, time);
        // Before the first key `s` stays unfilled, so each branch below must leave on a negative
        // `k` before reading it.
        if (k >= 0)
            Sample(tl.keys, k, time, s);
        if (tl.property == TimelineProperty::Color)
        {
            if (static_cast<size_t>(tl.target) >= slots.size())
                continue;
            Slot& slot = slots[static_cast<size_t>(tl.target)];
            const Color setup = slot.Data().color;
            if (k < 0)
            {
                // Before its first key a timeline has no value: the lowest entry restores the
                // setup value, while others leave what was posed beneath them.
                if (o.fromSetup)
                    slot.color = setup;
                continue;
            }
            Color base = o.fromSetup ? setup : slot.color;
            slot.color = {Blend(base.r, s[0], alpha), Blend(base.g, s[1], alpha), Blend(base.b, s[2], alpha),
                          Blend(base.a, s[3], alpha)};
            continue;
        }
        if (static_cast<size_t>(tl.target) >= bones.size())
            continue;
        Bone& bone = bones[static_cast<size_t>(tl.target)];
        const BoneData& d = bone.Data();
        switch (tl.property)
        {
        case TimelineProperty::Rotate:
        {
            if (k < 0)
            {
                if (o.fromSetup)
                    bone.rotation = d.rotation;
                break;
            }
            float target = d.rotation + s[0];
            float base = o.fromSetup ? d.rotation : bone.rotation;
            // Blending takes the shorter way round: from -170 to a target of 200 at alpha 0.5, the
            // turn is 10 and the result -165.
            bone.rotation = alpha >= 1.0f ? target : base + Turn(base, target) * alpha;
            break;
        }
        case TimelineProperty::Translate:
            if (k < 0)
            {
                if (o.fromSetup)
                {
                    bone.x = d.x;
                    bone.y = d.y;
                }
                break;
            }
            bone.x = Blend(o.fromSetup ? d.x : bone.x, d.x + s[0], alpha);
            bone.y = Blend(o.fromSetup ? d.y : bone.y, d.y + s[1], alpha);
            break;
        case TimelineProperty::Scale:
            if (k < 0)
            {
                if (o.fromSetup)
                {
                    bone.scaleX = d.scaleX;
                    bone.scaleY = d.scaleY;
                }
                break;
            }
            // Scale keys multiply the setup scale: setup 2 and key 1.5 aim at 3, and alpha 0.5
            // from the setup pose gives 2.5.
            bone.scaleX = Blend(o.fromSetup ? d.scaleX : bone.scaleX, d.scaleX * s[0], alpha);
            bone.scaleY = Blend(o.fromSetup ? d.scaleY : bone.scaleY, d.scaleY * s[1], alpha);
            break;
        default: break;
        }
    }
    // Attachments cannot be blended, so alpha plays no part below and this option alone decides
    // whether they are applied.
    if (!o.attachments)
        return;
    for (const AttachmentTimeline& tl : _attachments)
    {
        if (tl.keys.empty() || tl.slot < 0 || static_cast<size_t>(tl.slot) >= slots.size())
            continue;
        Slot& slot = slots[static_cast<size_t>(tl.slot)];
        int k = KeyAtOrBefore(tl.keys, time);
        if (k < 0)
        {
            if (o.fromSetup)
                slot.SetAttachment(skeleton.GetAttachment(tl.slot, slot.Data().attachment));
            continue;
        }
        const std::string& name = tl.keys[static_cast<size_t>(k)].name;
        // The attachment is looked up only when the shown name differs; an empty key name clears
        // the slot.
        if (slot.AttachmentName() != name)
            slot.SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(tl.slot, name));
    }
}

} // namespace engine
