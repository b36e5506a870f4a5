/*
 * Builds a posable instance of shared skeleton data and finds, shows and resets its parts by name.
 * The constructor makes the bones first, then the slots that refer to them, then applies the setup
 * attachments and computes world transforms. Setters that take a slot name go through SlotOrLog,
 * which logs a miss, and attachments are resolved by GetAttachment through the current skin and
 * then the default one. The posing methods do not recompute world transforms, so
 * UpdateWorldTransform has to run after them.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/log/Log.h"

namespace engine
{

// Null data is replaced by an empty description, so _data is never null and the other methods use
// it without a check.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data, std::string label)
    : _data(data ? std::move(data) : std::make_shared<SkeletonData>()), _label(std::move(label))
{
    const auto& bones = _data->Bones();
    // Later bones are given pointers into this vector and slots are given references to its
    // elements; reserving the full size keeps emplace_back from moving them.
    _bones.reserve(bones.size());
    for (const BoneData& b : bones)
    {
        // The data lists parents before children, so the parent is already in place.
        Bone* parent = b.parent >= 0 && static_cast<size_t>(b.parent) < _bones.size()
                           ? &_bones[static_cast<size_t>(b.parent)]
                           : nullptr;
        _bones.emplace_back(b, parent);
    }
    const auto& slots = _data->Slots();
    _slots.reserve(slots.size());
    // The bone index is used as it stands, so each slot in the data must refer to an existing
    // bone.
    for (const SlotData& s : slots)
        _slots.emplace_back(s, _bones[static_cast<size_t>(s.bone)]);
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name)
{
    for (Bone& b : _bones)
        if (b.Name() == name)
            return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name)
{
    for (Slot& s : _slots)
        if (s.Name() == name)
            return &s;
    return nullptr;
}

bool Skeleton::SetSkin(std::string_view name)
{
    const Skin* skin = _data->FindSkin(name);
    if (!skin)
    {
        Log::Error(Str("skeleton '", _label, "' (", _data->Name(), "): no skin '", name, "'"));
        return false;
    }
    SetSkin(skin);
    return true;
}

void Skeleton::SetSkin(const Skin* skin)
{
    if (skin == _skin)
        return;
    if (skin)
    {
        if (_skin)
        {
            // Keep what each slot shows, by name, where the new skin has it.
            for (Slot& slot : _slots)
            {
                const Attachment* shown = slot.GetAttachment();
                if (!shown)
                    continue;
                // The pointer comparison picks out attachments that came from the old skin; one
                // that was found elsewhere, such as in the default skin, stays as it is.
                if (_skin->Find(slot.Data().index, shown->name) == shown)
                    if (const Attachment* a = skin->Find(slot.Data().index, shown->name))
                        slot.SetAttachment(a);
            }
        }
        else
        {
            for (Slot& slot : _slots)
                if (!slot.Data().attachment.empty())
                    if (const Attachment* a = skin->Find(slot.Data().index, slot.Data().attachment))
                        slot.SetAttachment(a);
        }
    }
    // A null skin only affects later lookups; what the slots show now is kept.
    _skin = skin;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const
{
    if (attachmentName.empty())
        return nullptr;
    if (_skin)
        if (const Attachment* a = _skin->Find(slotIndex, attachmentName))
            return a;
    // The default skin is skipped when it is also the current one, since it has just been
    // searched.
    if (const Skin* d = _data->DefaultSkin(); d && d != _skin)
        return d->Find(slotIndex, attachmentName);
    return nullptr;
}

const Attachment* Skeleton::GetAttachment(std::string_view slotName, std::string_view attachmentName) const
{
    // An unknown slot name gives index -1, which Skin::Find answers with null.
    return GetAttachment(_data->FindSlotIndex(slotName), attachmentName);
}

Slot* Skeleton::SlotOrLog(std::string_view slotName)
{
    Slot* slot = FindSlot(slotName);
    if (!slot)
        Log::Error(Str("skeleton '", _label, "' (", _data->Name(), "): no slot '", slotName, "'"));
    return slot;
}

bool Skeleton::SetSlotColor(std::string_view slotName, Color color)
{
    Slot* slot = SlotOrLog(slotName);
    if (slot)
        slot->color = color;
    return slot != nullptr;
}

bool Skeleton::SetSlotAlpha(std::string_view slotName, float alpha)
{
    Slot* slot = SlotOrLog(slotName);
    if (slot)
        slot->color.a = alpha;
    return slot != nullptr;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName)
{
    Slot* found = SlotOrLog(slotName);
    if (!found)
        return false;
    Slot& slot = *found;
    int index = slot.Data().index;
    if (attachmentName.empty())
    {
        slot.SetAttachment(nullptr);
        return true;
    }
    // Resolved before the slot is touched, so a failed lookup leaves the old attachment showing.
    const Attachment* a = GetAttachment(index, attachmentName);
    if (!a)
    {
        Log::Error(Str("skeleton '", _label, "' (", _data->Name(), "): slot '", slotName, "' has no attachment '",
                       attachmentName, "'"));
        return false;
    }
    slot.SetAttachment(a);
    return true;
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (Bone& b : _bones)
        b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose()
{
    for (Slot& s : _slots)
    {
        s.color = s.Data().color;
        // A slot without a setup attachment has an empty name here, for which GetAttachment
        // returns null, so the slot is emptied.
        s.SetAttachment(GetAttachment(s.Data().index, s.Data().attachment));
    }
}

void Skeleton::UpdateWorldTransform()
{
    // Bones are stored parents first, so a parent is up to date before its children are computed.
    for (Bone& b : _bones)
        b.UpdateWorldTransform(x, y, scaleX, scaleY);
}

} // namespace engine
