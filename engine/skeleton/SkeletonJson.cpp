/*
 * Turns a JSON document into SkeletonData and merges an extension document into a base one. Read
 * makes an empty SkeletonData and hands it to a reader, which fills it section by section in an
 * order where each section can look up names from the ones before. Bad values are logged and
 * replaced by a default, and bad entries are mostly skipped, so a file with mistakes still gives
 * usable data; only a document that is not an object gives null. ExtendBase works on raw JSON and
 * merges the named lists entry by entry, before any of this checking.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"

namespace engine
{
using json = nlohmann::json;

// Fills one SkeletonData; a friend of it.
class SkeletonJsonReader
{
public:
    SkeletonJsonReader(SkeletonData& data, const std::string& label) : _data(data), _label(label) {}

    // With an empty `where` the line reads "label: what"; otherwise it reads "label: where: what".
    void Error(const std::string& where, const std::string& what)
    {
        Log::Error(Str(_label, where.empty() ? "" : ": ", where, ": ", what));
    }

    // A missing key gives the fallback silently, while a value of the wrong type gives it with a
    // log line. A JSON null counts as a wrong type here, unlike in Text.
    float Number(const json& o, const char* key, float fallback, const std::string& where)
    {
        if (!o.contains(key))
            return fallback;
        const json& v = o[key];
        if (!v.is_number())
        {
            Error(where, Str("'", key, "' must be a number, found ", JsonSummary(v)));
            return fallback;
        }
        return v.get<float>();
    }

    std::string Text(const json& o, const char* key, const std::string& where, std::string fallback = {})
    {
        // Null is treated like a missing key, so a file can write "parent": null for a root bone.
        if (!o.contains(key) || o[key].is_null())
            return fallback;
        if (!o[key].is_string())
        {
            Error(where, Str("'", key, "' must be text, found ", JsonSummary(o[key])));
            return fallback;
        }
        return o[key].get<std::string>();
    }

    Color ColorOf(const json& o, const char* key, Color fallback, const std::string& where)
    {
        if (!o.contains(key))
            return fallback;
        const json& v = o[key];
        // Numbers in a list are used as given, without scaling; a list of three gets alpha 1.
        if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
            std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
            return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
        if (v.is_string())
        {
            std::string s = v.get<std::string>();
            if (!s.empty() && s[0] == '#')
                s.erase(0, 1);
            // The digits are checked first because strtol would quietly stop at a bad one. The
            // cast to unsigned char is needed since isxdigit is undefined for negative char
            // values.
            bool hex = (s.size() == 6 || s.size() == 8) &&
                       std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
            if (hex)
            {
                // Each pair of hex digits becomes a value from 0 to 1. "#ff8000" loses its '#' and
                // gives 255/255 = 1, 128/255 = about 0.5 and 0, with alpha 1 as there is no fourth
                // pair.
                auto part = [&](size_t i) { return std::strtol(s.substr(i, 2).c_str(), nullptr, 16) / 255.0f; };
                return {part(0), part(2), part(4), s.size() == 8 ? part(6) : 1.0f};
            }
        }
        Error(where, Str("'", key, "' must be a colour ([r, g, b, a] or \"#rrggbbaa\"), found ", JsonSummary(v)));
        return fallback;
    }

    // The order matters: slots name bones, skins name slots, animations name bones, slots and
    // events, and mixes name animations. Implicit attachments come last, since they need all the
    // skins and the attachment names gathered from the animations.
    void Read(const json& doc)
    {
        _data._defaultMix = std::max(0.0f, Number(doc, "defaultMix", 0.0f, ""));
        ReadBones(doc);
        ReadSlots(doc);
        ReadSkins(doc);
        ReadEvents(doc);
        ReadAnimations(doc);
        ReadMixes(doc);
        AddImplicitAttachments();
    }

private:
    const json* List(const json& doc, const char* key)
    {
        // A missing section is allowed and silent; one that is not a list is logged. Both return
        // null, so callers simply skip the section.
        if (!doc.contains(key))
            return nullptr;
        if (!doc[key].is_array())
        {
            Error("", Str("'", key, "' must be a list"));
            return nullptr;
        }
        return &doc[key];
    }

    void ReadBones(const json& doc)
    {
        if (const json* bones = List(doc, "bones"))
            for (const json& b : *bones)
            {
                // Until the name is known, the entry is identified by the number of bones accepted
                // so far, so rejected entries are not counted.
                std::string where = Str("bone ", _data._bones.size());
                if (!b.is_object() || !b.contains("name") || !b["name"].is_string())
                {
                    Error(where, "a bone needs a \"name\"");
                    continue;
                }
                BoneData d;
                d.name = b["name"].get<std::string>();
                where = Str("bone '", d.name, "'");
                // The first bone of a name wins, which keeps lookups by name unambiguous.
                if (_data.FindBone(d.name))
                {
                    Error(where, "a bone of that name comes earlier");
                    continue;
                }
                // Taken only after the checks that can reject the entry, so the index always
                // equals the bone's position in the list. FindBone and the skeleton's parent
                // lookup rely on that.
                d.index = static_cast<int>(_data._bones.size());
                std::string parent = Text(b, "parent", where);
                if (!parent.empty())
                {
                    // Only bones accepted so far are searched, so a parent always has a lower
                    // index than its child. A bone that names itself or a later bone finds
                    // nothing, keeps -1 and becomes a root.
                    d.parent = _data.FindBoneIndex(parent);
                    if (d.parent < 0)
                        Error(where, Str("parent '", parent, "' is not an earlier bone; it becomes a root"));
                }
                d.x = Number(b, "x", 0.0f, where);
                d.y = Number(b, "y", 0.0f, where);
                d.rotation = Number(b, "rotation", 0.0f, where);
                d.scaleX = Number(b, "scaleX", 1.0f, where);
                d.scaleY = Number(b, "scaleY", 1.0f, where);
                d.length = Number(b, "length", 0.0f, where);
                d.color = ColorOf(b, "color", d.color, where);
                _data._bones.push_back(std::move(d));
            }
        // At least one bone must exist, because slots fall back to bone 0. This also covers a list
        // in which every entry was rejected.
        if (_data._bones.empty())
        {
            BoneData root;
            root.name = "root";
            _data._bones.push_back(root);
        }
    }

    void ReadSlots(const json& doc)
    {
        const json* slots = List(doc, "slots");
        if (!slots)
            return;
        for (const json& s : *slots)
        {
            std::string where = Str("slot ", _data._slots.size());
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            {
                Error(where, "a slot needs a \"name\"");
                continue;
            }
            SlotData d;
            d.name = s["name"].get<std::string>();
            where = Str("slot '", d.name, "'");
            if (_data.FindSlot(d.name))
            {
                Error(where, "a slot of that name comes earlier");
                continue;
            }
            // As with bones, the index is the position among accepted slots; skins and timelines
            // store it to refer to the slot.
            d.index = static_cast<int>(_data._slots.size());
            std::string bone = Text(s, "bone", where);
            // A slot that names no bone hangs on bone 0 without a log line. A name that is not
            // found gives -1, which is reported and then also becomes 0, so the stored index is
            // always valid.
            d.bone = bone.empty() ? 0 : _data.FindBoneIndex(bone);
            if (d.bone < 0)
            {
                Error(where, Str("no bone '", bone, "'; it hangs on the first bone"));
                d.bone = 0;
            }
            d.attachment = Text(s, "attachment", where);
            d.color = ColorOf(s, "color", d.color, where);
            _data._slots.push_back(std::move(d));
        }
    }

    // Returns the default skin and creates it on first use, so data without shared attachments has
    // none. It goes to the front of the list; skins are held by pointer, so shifting the list does
    // not move the skins themselves.
    Skin& DefaultSkin()
    {
        if (!_data._defaultSkin)
        {
            _data._skins.insert(_data._skins.begin(), std::make_unique<Skin>("default"));
            _data._defaultSkin = _data._skins.front().get();
        }
        // The data exposes the skin as const, but it was created as a non-const object here, so
        // the cast allows it to be filled during reading.
        return const_cast<Skin&>(*_data._defaultSkin);
    }

    void ReadSkins(const json& doc)
    {
        const json* skins = List(doc, "skins");
        if (!skins)
            return;
        for (const json& s : *skins)
        {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            {
                Error("skins", "a skin needs a \"name\"");
                continue;
            }
            std::string name = s["name"].get<std::string>();
            std::string where = Str("skin '", name, "'");
            // A repeated skin is skipped whole; its attachments are not merged into the earlier
            // one.
            if (_data.FindSkin(name))
            {
                Error(where, "a skin of that name comes earlier");
                continue;
            }
            Skin* skin;
            // The default skin goes through DefaultSkin so that _defaultSkin is set along with the
            // list entry.
            if (name == "default")
                skin = &DefaultSkin();
            else
            {
                _data._skins.push_back(std::make_unique<Skin>(name));
                skin = _data._skins.back().get();
            }
            // The skin is already in the list at this point, so one without attachments can still
            // be selected by name.
            if (!s.contains("attachments"))
                continue;
            if (!s["attachments"].is_object())
            {
                Error(where, "\"attachments\" must map slot names to attachments");
                continue;
            }
            for (auto slotIt = s["attachments"].begin(); slotIt != s["attachments"].end(); ++slotIt)
            {
                // Slots are resolved to indices now, which is why the slots section has to be read
                // before the skins.
                int slot = _data.FindSlotIndex(slotIt.key());
                if (slot < 0)
                {
                    Error(where, Str("no slot '", slotIt.key(), "'"));
                    continue;
                }
                if (!slotIt.value().is_object())
                {
                    Error(where, Str("slot '", slotIt.key(), "' must map attachment names to attachments"));
                    continue;
                }
                for (auto a = slotIt.value().begin(); a != slotIt.value().end(); ++a)
                {
                    std::string aw = Str(where, ", attachment '", a.key(), "'");
                    Attachment att;
                    att.name = a.key();
                    // A null value is a short way to list an attachment with default values. Other
                    // values that are not objects are logged, but the name is still added with
                    // defaults, so that slots and keys naming it find something.
                    if (a.value().is_object())
                    {
                        const json& o = a.value();
                        att.kind = Text(o, "kind", aw, "region");
                        att.image = Text(o, "image", aw);
                        att.x = Number(o, "x", 0.0f, aw);
                        att.y = Number(o, "y", 0.0f, aw);
                        att.rotation = Number(o, "rotation", 0.0f, aw);
                        att.width = Number(o, "width", 0.0f, aw);
                        att.height = Number(o, "height", 0.0f, aw);
                        att.color = ColorOf(o, "color", att.color, aw);
                    }
                    else if (!a.value().is_null())
                        Error(aw, "an attachment must be an object");
                    skin->Add(slot, std::move(att));
                }
            }
        }
    }

    void ReadEvents(const json& doc)
    {
        const json* events = List(doc, "events");
        if (!events)
            return;
        for (const json& e : *events)
        {
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
            {
                Error("events", "an event needs a \"name\"");
                continue;
            }
            // Each event kind is allocated on its own, because event keys keep a pointer to it and
            // the list may still grow while animations are read.
            auto d = std::make_unique<EventData>();
            d->name = e["name"].get<std::string>();
            std::string where = Str("event '", d->name, "'");
            if (_data.FindEvent(d->name))
            {
                Error(where, "an event of that name comes earlier");
                continue;
            }
            d->intValue = static_cast<int>(Number(e, "int", 0.0f, where));
            d->floatValue = Number(e, "float", 0.0f, where);
            d->stringValue = Text(e, "string", where);
            _data._events.push_back(std::move(d));
        }
    }

    // Finds an event kind or makes one with zero values and empty text, so animations may use
    // events that the "events" section does not declare. Later keys of the same name share the one
    // made here.
    const EventData& EventNamed(const std::string& name)
    {
        if (const EventData* d = _data.FindEvent(name))
            return *d;
        auto d = std::make_unique<EventData>();
        d->name = name;
        _data._events.push_back(std::move(d));
        return *_data._events.back();
    }

    // Reads a key list; returns false (after a log line) when it is not a list.
    template <class F>
    void Keys(const json& list, const std::string& where, float& latest, F&& each)
    {
        if (!list.is_array())
        {
            Error(where, "keys must be a list");
            return;
        }
        // Keys are passed on in file order; a key without a time counts as time 0.
        for (const json& k : list)
        {
            if (!k.is_object())
            {
                Error(where, "a key must be an object");
                continue;
            }
            float time = Number(k, "time", 0.0f, where);
            if (time < 0.0f)
            {
                Error(where, Str("a key at negative time ", time, " is skipped"));
                continue;
            }
            // Raised before the callback runs, so even a key that the callback then rejects, such
            // as an event without a name, counts towards the animation's length.
            latest = std::max(latest, time);
            each(k, time);
        }
    }

    // An unknown curve is logged and treated as linear, so the key itself is still kept.
    bool Stepped(const json& k, const std::string& where)
    {
        std::string curve = Text(k, "curve", where, "linear");
        if (curve == "stepped")
            return true;
        if (curve != "linear")
            Error(where, Str("unknown curve '", curve, "'; keys move linearly"));
        return false;
    }

    void ReadAnimations(const json& doc)
    {
        const json* animations = List(doc, "animations");
        if (!animations)
            return;
        for (const json& a : *animations)
        {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
            {
                Error("animations", "an animation needs a \"name\"");
                continue;
            }
            std::string name = a["name"].get<std::string>();
            std::string where = Str("animation '", name, "'");
            // Collects the latest key time over all bone, slot and event timelines, to serve as
            // the duration when the file gives none. That is why the animation starts with 0 and
            // gets its real duration at the end.
            float latest = 0.0f;
            auto anim = std::make_unique<SkeletalAnimation>(name, 0.0f);
            if (a.contains("bones"))
                ReadBoneTimelines(a["bones"], where, *anim, latest);
            if (a.contains("slots"))
                ReadSlotTimelines(a["slots"], where, *anim, latest);
            if (a.contains("events"))
                Keys(a["events"], where + ", events", latest, [&](const json& k, float time) {
                    std::string ev = Text(k, "name", where);
                    if (ev.empty())
                    {
                        Error(where, "an event key needs a \"name\"");
                        return;
                    }
                    // The event kind supplies what the key leaves out: if the kind has "int": 5, a
                    // key without "int" carries 5, while a key with "int": 2 carries 2.
                    const EventData& d = EventNamed(ev);
                    SkeletonEvent e;
                    e.data = &d;
                    e.time = time;
                    e.intValue = static_cast<int>(Number(k, "int", static_cast<float>(d.intValue), where));
                    e.floatValue = Number(k, "float", d.floatValue, where);
                    e.stringValue = Text(k, "string", where, d.stringValue);
                    anim->AddEvent(std::move(e));
                });
            // An explicit duration wins over the key times, even a shorter one. With the last key
            // at 1.5 seconds, no "duration" gives 1.5 and "duration": 2 gives 2; a negative value
            // goes back to 1.5.
            float duration = Number(a, "duration", latest, where);
            if (duration < 0.0f)
            {
                Error(where, "the duration cannot be negative");
                duration = latest;
            }
            anim->SetDuration(duration);
            // Names are not compared with earlier animations; a repeated name stays in the list,
            // but FindAnimation returns the first.
            _data._animations.push_back(std::move(anim));
        }
    }

    void ReadBoneTimelines(const json& bones, const std::string& where, SkeletalAnimation& anim, float& latest)
    {
        if (!bones.is_object())
        {
            Error(where, "\"bones\" must map bone names to timelines");
            return;
        }
        for (auto it = bones.begin(); it != bones.end(); ++it)
        {
            int bone = _data.FindBoneIndex(it.key());
            std::string bw = Str(where, ", bone '", it.key(), "'");
            // Either problem skips this bone only; the rest of the animation is still read.
            if (bone < 0 || !it.value().is_object())
            {
                Error(bw, bone < 0 ? "no such bone" : "timelines must be an object");
                continue;
            }
            for (auto t = it.value().begin(); t != it.value().end(); ++t)
            {
                ValueTimeline tl;
                tl.target = bone;
                // These defaults suit translate, which reads "x" and "y" with 0 for a missing one.
                // Rotate reads only "angle", and scale falls back to 1 so that a missing axis
                // keeps its size: a scale key with just "x": 2 becomes (2, 1).
                const char* a = "x";
                const char* b = "y";
                float fallback = 0.0f;
                if (t.key() == "rotate")
                {
                    tl.property = TimelineProperty::Rotate;
                    a = "angle";
                    b = nullptr;
                }
                else if (t.key() == "translate")
                    tl.property = TimelineProperty::Translate;
                else if (t.key() == "scale")
                {
                    tl.property = TimelineProperty::Scale;
                    fallback = 1.0f;
                }
                else
                {
                    Error(bw, Str("unknown timeline '", t.key(), "'"));
                    continue;
                }
                std::string tw = Str(bw, ", ", t.key());
                Keys(t.value(), tw, latest, [&](const json& k, float time) {
                    TimelineKey key;
                    key.time = time;
                    key.value[0] = Number(k, a, fallback, tw);
                    // A rotate key has no second value, so it is stored as 0.
                    key.value[1] = b ? Number(k, b, fallback, tw) : 0.0f;
                    key.stepped = Stepped(k, tw);
                    tl.keys.push_back(key);
                });
                // A list without usable keys adds no timeline, so timelines in an animation have
                // at least one key.
                if (!tl.keys.empty())
                    anim.AddTimeline(std::move(tl));
            }
        }
    }

    void ReadSlotTimelines(const json& slots, const std::string& where, SkeletalAnimation& anim, float& latest)
    {
        if (!slots.is_object())
        {
            Error(where, "\"slots\" must map slot names to timelines");
            return;
        }
        for (auto it = slots.begin(); it != slots.end(); ++it)
        {
            int slot = _data.FindSlotIndex(it.key());
            std::string sw = Str(where, ", slot '", it.key(), "'");
            if (slot < 0 || !it.value().is_object())
            {
                Error(sw, slot < 0 ? "no such slot" : "timelines must be an object");
                continue;
            }
            for (auto t = it.value().begin(); t != it.value().end(); ++t)
            {
                std::string tw = Str(sw, ", ", t.key());
                if (t.key() == "attachment")
                {
                    AttachmentTimeline tl;
                    tl.slot = slot;
                    Keys(t.value(), tw, latest, [&](const json& k, float time) {
                        std::string name = Text(k, "name", tw);
                        // A key without a name is stored with an empty one. Only real names are
                        // remembered for AddImplicitAttachments, since an empty name is no
                        // attachment.
                        tl.keys.push_back({time, name});
                        if (!name.empty())
                            _keyedAttachments.emplace_back(slot, name);
                    });
                    if (!tl.keys.empty())
                        anim.AddTimeline(std::move(tl));
                }
                else if (t.key() == "color")
                {
                    ValueTimeline tl;
                    tl.property = TimelineProperty::Color;
                    tl.target = slot;
                    Keys(t.value(), tw, latest, [&](const json& k, float time) {
                        TimelineKey key;
                        key.time = time;
                        // A key without a colour, or with an unreadable one, counts as white. The
                        // four channels fill the value array in the order r, g, b, a.
                        Color c = ColorOf(k, "color", Color::White(), tw);
                        key.value[0] = c.r;
                        key.value[1] = c.g;
                        key.value[2] = c.b;
                        key.value[3] = c.a;
                        key.stepped = Stepped(k, tw);
                        tl.keys.push_back(key);
                    });
                    // As for bones, a timeline is added only when at least one key was read.
                    if (!tl.keys.empty())
                        anim.AddTimeline(std::move(tl));
                }
                else
                    Error(sw, Str("unknown timeline '", t.key(), "'"));
            }
        }
    }

    void ReadMixes(const json& doc)
    {
        const json* mixes = List(doc, "mixes");
        if (!mixes)
            return;
        for (const json& m : *mixes)
        {
            if (!m.is_object())
            {
                Error("mixes", "a mix must be an object");
                continue;
            }
            std::string from = Text(m, "from", "mixes");
            std::string to = Text(m, "to", "mixes");
            // Both ends must be known, because the table is keyed by the animations' addresses and
            // not by their names.
            const SkeletalAnimation* a = _data.FindAnimation(from);
            const SkeletalAnimation* b = _data.FindAnimation(to);
            if (!a || !b)
            {
                // Names the end that is missing; when both are, it is `from`.
                Error("mixes", Str("no animation '", a ? to : from, "'"));
                continue;
            }
            // The pair has a direction, so "walk" to "run" says nothing about "run" to "walk". A
            // later entry for the same pair replaces the earlier one, and a negative duration
            // becomes 0.
            _data._mixes[{a, b}] = std::max(0.0f, Number(m, "duration", 0.0f, "mixes"));
        }
    }

    // Setup and keyed attachment names that no skin lists become plain attachments of the default
    // skin, so small data files need no skins at all.
    void AddImplicitAttachments()
    {
        auto known = [&](int slot, const std::string& name) {
            for (const auto& s : _data._skins)
                if (s->Find(slot, name))
                    return true;
            return false;
        };
        auto plain = [](const std::string& name) {
            Attachment a;
            a.name = name;
            return a;
        };
        // Setup attachments are checked first. What is added counts as known at once, so a name
        // that is also keyed, or keyed many times, is added only once.
        for (const SlotData& s : _data._slots)
            if (!s.attachment.empty() && !known(s.index, s.attachment))
                DefaultSkin().Add(s.index, plain(s.attachment));
        for (const auto& [slot, name] : _keyedAttachments)
            if (!known(slot, name))
                DefaultSkin().Add(slot, plain(name));
    }

    SkeletonData& _data;
    const std::string& _label;
    std::vector<std::pair<int, std::string>> _keyedAttachments;
};

std::shared_ptr<SkeletonData> SkeletonJson::Read(const nlohmann::json& doc, const std::string& name,
                                                 const std::string& label)
{
    // The only case that returns null; problems inside the object are logged and the data is
    // returned with what could be read.
    if (!doc.is_object())
    {
        Log::Error(Str(label, ": a skeleton file must hold one JSON object"));
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->_name = name;
    // The reader holds references to the data and the label, so it is used only within this call.
    SkeletonJsonReader reader(*data, label);
    reader.Read(doc);
    return data;
}

namespace
{
// The key that identifies an entry of a named list, or empty when the entry has none.
std::string EntryKey(const nlohmann::json& entry, bool mixes)
{
    if (!entry.is_object())
        return {};
    // Both names are joined with a line break, so the key depends on direction: "walk" to "run"
    // and "run" to "walk" are different entries.
    if (mixes)
        return entry.value("from", std::string()) + "\n" + entry.value("to", std::string());
    auto name = entry.find("name");
    return name != entry.end() && name->is_string() ? name->get<std::string>() : std::string();
}
} // namespace

// Returns a copy of the base with the extension laid over it. Replaced entries keep their place
// and new ones go to the end, so bones stay parents first when an added bone names a base bone as
// its parent, and added slots come after the base's in draw order.
nlohmann::json SkeletonJson::ExtendBase(const nlohmann::json& base, const nlohmann::json& extension)
{
    // With nothing to merge into, the extension is returned as it is, even if it is not an object.
    if (!base.is_object() || !extension.is_object())
        return extension;
    nlohmann::json out = base;
    for (auto it = extension.begin(); it != extension.end(); ++it)
    {
        const std::string& key = it.key();
        const bool list = key == "bones" || key == "slots" || key == "skins" || key == "events" ||
                          key == "animations" || key == "mixes";
        // "base" in the extension is not copied into the result.
        if (key == "base")
            continue;
        // Only known lists that are present on both sides are merged. Anything else replaces the
        // base value whole, for example "defaultMix" or a list that the base lacks.
        if (!list || !it->is_array() || !out.contains(key) || !out[key].is_array())
        {
            out[key] = *it;
            continue;
        }
        nlohmann::json& target = out[key];
        for (const nlohmann::json& entry : *it)
        {
            // An entry without a usable name gives an empty id and is appended, leaving it to the
            // reader to report. The search covers entries appended earlier in this loop too, so a
            // name repeated in the extension replaces its own earlier entry.
            const std::string id = EntryKey(entry, key == "mixes");
            auto same = id.empty() ? target.end()
                                   : std::find_if(target.begin(), target.end(), [&](const nlohmann::json& e) {
                                         return EntryKey(e, key == "mixes") == id;
                                     });
            if (same == target.end())
                target.push_back(entry);
            else if (key == "skins" && same->contains("attachments") && entry.contains("attachments") &&
                     (*same)["attachments"].is_object() && entry["attachments"].is_object())
            {
                // Slot by slot: the extension's attachments join (or replace) the base skin's.
                for (auto slot = entry["attachments"].begin(); slot != entry["attachments"].end(); ++slot)
                {
                    // operator[] creates a null entry for a slot that the base skin lacks, which
                    // the else branch then fills.
                    nlohmann::json& into = (*same)["attachments"][slot.key()];
                    // Attachments are replaced whole, not field by field. If the base slot has
                    // "hat" and "cap" and the extension gives "hat", the result has the new "hat",
                    // with no fields left from the old one, and the base's "cap".
                    if (into.is_object() && slot->is_object())
                        into.update(*slot);
                    else
                        into = *slot;
                }
            }
            else
                *same = entry;
        }
    }
    return out;
}

} // namespace engine

