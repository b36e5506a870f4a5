#pragma once
// One slot of a skeleton instance: its colour and the attachment it shows now (none: hidden).

#include "engine/math/Color.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine
{

class Bone;

class Slot
{
public:
    Slot(const SlotData& data, Bone& bone) : _data(&data), _bone(&bone) {}

    const SlotData& Data() const { return *_data; }
    const std::string& Name() const { return _data->name; }
    Bone& GetBone() const { return *_bone; }

    Color color = Color::White();

    const Attachment* GetAttachment() const { return _attachment; }
    // Null empties the slot.
    void SetAttachment(const Attachment* attachment) { _attachment = attachment; }
    const std::string& AttachmentName() const;

private:
    const SlotData* _data;
    Bone* _bone;
    const Attachment* _attachment = nullptr;
};

} // namespace engine
