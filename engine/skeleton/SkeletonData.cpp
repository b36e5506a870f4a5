/*
 * Implements the lookups of the shared skeleton description. Names are searched in list order and
 * the first match wins; a miss gives -1 or null without a log line, so reporting is left to the
 * caller. FindBone and FindSlot use the stored index as a position in the list, which holds as
 * long as each entry's index equals its place.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonEvent.h"

namespace engine
{

const std::string& SkeletonEvent::Name() const
{
    // Static, so the returned reference stays valid for an event without data.
    static const std::string none;
    return data ? data->name : none;
}

const Attachment* Skin::Find(int slot, std::string_view name) const
{
    // Slots past the end are ones that no attachment was added for, so they count as a plain miss.
    if (slot < 0 || static_cast<size_t>(slot) >= _bySlot.size())
        return nullptr;
    const auto& m = _bySlot[static_cast<size_t>(slot)];
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

void Skin::Add(int slot, Attachment attachment)
{
    if (slot < 0)
        return;
    // The list grows on demand: adding to slot 3 of an empty skin makes four entries, of which 0
    // to 2 hold nothing.
    if (static_cast<size_t>(slot) >= _bySlot.size())
        _bySlot.resize(static_cast<size_t>(slot) + 1);
    // Copied first, because the attachment that owns the name is moved in the same call below. A
    // second attachment of the same name in a slot replaces the first.
    std::string key = attachment.name;
    _bySlot[static_cast<size_t>(slot)].insert_or_assign(std::move(key), std::move(attachment));
}

const BoneData* SkeletonData::FindBone(std::string_view name) const
{
    int i = FindBoneIndex(name);
    return i < 0 ? nullptr : &_bones[static_cast<size_t>(i)];
}

int SkeletonData::FindBoneIndex(std::string_view name) const
{
    for (const BoneData& b : _bones)
        if (b.name == name)
            return b.index;
    return -1;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const
{
    int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &_slots[static_cast<size_t>(i)];
}

int SkeletonData::FindSlotIndex(std::string_view name) const
{
    for (const SlotData& s : _slots)
        if (s.name == name)
            return s.index;
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const
{
    for (const auto& s : _skins)
        if (s->Name() == name)
            return s.get();
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const
{
    for (const auto& e : _events)
        if (e->name == name)
            return e.get();
    return nullptr;
}

const SkeletalAnimation* SkeletonData::FindAnimation(std::string_view name) const
{
    for (const auto& a : _animations)
        if (a->Name() == name)
            return a.get();
    return nullptr;
}

std::vector<std::string> SkeletonData::AnimationNames() const
{
    std::vector<std::string> out;
    out.reserve(_animations.size());
    for (const auto& a : _animations)
        out.push_back(a->Name());
    return out;
}

float SkeletonData::GetMix(const SkeletalAnimation* from, const SkeletalAnimation* to) const
{
    // The pair is ordered, so a blend from one animation to another may have its own time while
    // the way back uses the default mix.
    if (!_mixes.empty())
        if (auto it = _mixes.find({from, to}); it != _mixes.end())
            return it->second;
    return _defaultMix;
}

} // namespace engine
