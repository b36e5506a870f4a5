#pragma once
// A posable instance of skeleton data: bones, slots, the current skin and a tint. Animations pose
// it (AnimationState::Apply); code may set attachments, colours and bone values directly.
// Names that the data lacks give one log line and change nothing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine
{

class Skeleton
{
public:
    // `label` names the skeleton in log lines (usually its object's path).
    explicit Skeleton(std::shared_ptr<const SkeletonData> data, std::string label = {});
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return _data; }
    const std::string& Label() const { return _label; }

    std::vector<Bone>& Bones() { return _bones; }
    const std::vector<Bone>& Bones() const { return _bones; }
    std::vector<Slot>& Slots() { return _slots; }
    const std::vector<Slot>& Slots() const { return _slots; }
    Bone* RootBone() { return _bones.empty() ? nullptr : &_bones[0]; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // ---- skins and attachments ----
    // The skin set last; the data's "default" skin (or null) until one is set.
    const Skin* GetSkin() const { return _skin ? _skin : _data->DefaultSkin(); }
    // Switches skins: slots showing an attachment of the old skin show the new skin's attachment of
    // the same name where it has one; the first skin set shows the setup attachments it has.
    // False (and one log line) when the data has no such skin.
    bool SetSkin(std::string_view name);
    void SetSkin(const Skin* skin);
    // The attachment of that name for the slot: the current skin's first, then the default skin's.
    const Attachment* GetAttachment(int slotIndex, std::string_view attachmentName) const;
    const Attachment* GetAttachment(std::string_view slotName, std::string_view attachmentName) const;
    // Shows the attachment `attachmentName` in the slot; an empty name empties the slot. The name
    // may differ from the slot's. False (one log line, no change) for an unknown slot or attachment.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    // A slot's colour, or only its alpha, by slot name; false (one log line) for an unknown slot.
    // Animations that key the slot's colour overwrite it when they are applied.
    bool SetSlotColor(std::string_view slotName, Color color);
    bool SetSlotAlpha(std::string_view slotName, float alpha);

    // ---- poses ----
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Colours and setup attachments of every slot (through the current skin).
    void SetSlotsToSetupPose();

    // Placement of the root inside the skeleton object, and a flip by negative scale.
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Tint of the whole skeleton, multiplied into every slot's colour when drawn.
    Color color = Color::White();

    void UpdateWorldTransform();

private:
    Slot* SlotOrLog(std::string_view slotName);

    std::shared_ptr<const SkeletonData> _data;
    std::string _label;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    const Skin* _skin = nullptr; // null: only the default skin
};

} // namespace engine
