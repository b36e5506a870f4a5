#pragma once
// The shared, read-only description of one skeleton, as a data file under content/skeletons/ gives
// it (format: content/skeletons/README.md): bones in parent-first order, slots in draw order, skins
// of attachments, event kinds and animations by exact name. Many skeleton instances share one.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/skeleton/SkeletalAnimation.h"

namespace engine
{

struct BoneData
{
    int index = 0;
    std::string name;
    int parent = -1; // index of the parent bone; -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f; // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float length = 0.0f;           // for drawing only
    Color color = {0.6f, 0.6f, 0.6f, 1.0f}; // for drawing only
};

// What a slot shows. Game logic only needs names; the rest lets a display draw a tinted box.
struct Attachment
{
    std::string name;
    std::string kind = "region"; // "region", "point", "box"...
    std::string image;           // picture name for a display; may be empty
    float x = 0.0f;              // offset from the slot's bone
    float y = 0.0f;
    float rotation = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    Color color = Color::White();
};

struct SlotData
{
    int index = 0;
    std::string name;
    int bone = 0;
    std::string attachment; // shown in the setup pose; empty for none
    Color color = Color::White();
};

// Attachments by (slot, attachment name).
class Skin
{
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    const Attachment* Find(int slot, std::string_view name) const;
    void Add(int slot, Attachment attachment);
    // Every (slot, attachment) pair, slot by slot.
    template <class F>
    void ForEach(F&& f) const
    {
        for (size_t s = 0; s < _bySlot.size(); ++s)
            for (const auto& [name, a] : _bySlot[s])
                f(static_cast<int>(s), a);
    }

private:
    std::string _name;
    std::vector<std::map<std::string, Attachment, std::less<>>> _bySlot;
};

struct EventData
{
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class SkeletonData
{
public:
    SkeletonData() = default;
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // The name it was loaded by ("girl" for content/skeletons/girl.json).
    const std::string& Name() const { return _name; }

    const std::vector<BoneData>& Bones() const { return _bones; }
    const std::vector<SlotData>& Slots() const { return _slots; }
    const std::vector<std::unique_ptr<Skin>>& Skins() const { return _skins; }
    const std::vector<std::unique_ptr<EventData>>& Events() const { return _events; }
    // In file order; the addresses stay put for the data's life, so tables may key on them.
    const std::vector<std::unique_ptr<SkeletalAnimation>>& Animations() const { return _animations; }

    const BoneData* FindBone(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    // The skin named "default", which holds the attachments every skin shares; may be null.
    const Skin* DefaultSkin() const { return _defaultSkin; }
    const EventData* FindEvent(std::string_view name) const;
    // The first animation with exactly this name (ordinal, case-sensitive); null when there is none.
    const SkeletalAnimation* FindAnimation(std::string_view name) const;
    bool HasAnimation(std::string_view name) const { return FindAnimation(name) != nullptr; }
    std::vector<std::string> AnimationNames() const;

    // Blend time from one animation to the next: a pair's own value, else the default mix.
    float GetMix(const SkeletalAnimation* from, const SkeletalAnimation* to) const;
    float DefaultMix() const { return _defaultMix; }

private:
    friend class SkeletonJson;
    friend class SkeletonJsonReader;

    std::string _name;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    const Skin* _defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> _events;
    std::vector<std::unique_ptr<SkeletalAnimation>> _animations;
    float _defaultMix = 0.0f;
    std::map<std::pair<const SkeletalAnimation*, const SkeletalAnimation*>, float> _mixes;
};

} // namespace engine
