#include "app/playthrough/SaveCheck.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PersistentData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/serialization/NrbfDump.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "persistence/save/NrbfSaveFormat.h"
#include "persistence/save/SaveFileNames.h"
#include "persistence/save/SaveFiles.h"
#include "persistence/save/SaveGame.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SaveServices.h"

namespace playthrough
{
namespace
{
using engine::NrbfDocument;
using engine::NrbfObject;
using engine::NrbfValue;

// The slot the check restores from, in its own data folder.
constexpr int kSlot = 1;
// Frames a scene gets to start, and a restore to end (the loader scene alone shows for about a
// second).
constexpr int kStartFrames = 5;
constexpr int kRestoreFrames = 60 * 60;
constexpr int kMaxDepth = 64;

const NrbfObject* ObjectOf(const NrbfDocument& d, const NrbfValue* v)
{
    return v && v->IsObject() && v->index < d.objects.size() ? &d.objects[v->index] : nullptr;
}

const NrbfValue* MemberOf(const NrbfDocument& d, const NrbfObject* o, std::string_view name)
{
    return o && !o->isArray ? d.Member(*o, name) : nullptr;
}

std::string TextOf(const NrbfDocument& d, const NrbfValue* v)
{
    return v && v->IsString() && v->index < d.strings.size() ? d.strings[v->index] : std::string();
}

bool IsList(const NrbfDocument& d, const NrbfObject& o)
{
    return !o.isArray && d.Member(o, "_items") && d.Member(o, "_size") && d.Member(o, "_version");
}

// The entries of a list or an array.
std::vector<NrbfValue> Items(const NrbfDocument& d, const NrbfValue* v)
{
    const NrbfObject* o = ObjectOf(d, v);
    if (!o)
        return {};
    if (o->isArray)
        return o->values;
    if (!IsList(d, *o))
        return {};
    const NrbfObject* items = ObjectOf(d, d.Member(*o, "_items"));
    const NrbfValue* size = d.Member(*o, "_size");
    if (!items || !items->isArray || !size)
        return {};
    size_t n = std::min(items->values.size(), static_cast<size_t>(std::max<int64_t>(0, size->AsInt64())));
    return {items->values.begin(), items->values.begin() + static_cast<std::ptrdiff_t>(n)};
}

// A value as text, the same for the same content however the stream lays it out: lists show their
// entries (not their capacity or change counter), shared objects are written out where they occur.
std::string Render(const NrbfDocument& d, const NrbfValue& v, int depth = 0)
{
    if (depth > kMaxDepth)
        return "...";
    switch (v.kind)
    {
    case NrbfValue::Kind::Null: return "null";
    case NrbfValue::Kind::String: return engine::NrbfDump::Quote(TextOf(d, &v));
    case NrbfValue::Kind::Primitive:
        switch (v.primitive)
        {
        case engine::NrbfPrimitiveType::Boolean: return v.AsBool() ? "true" : "false";
        case engine::NrbfPrimitiveType::Single: return engine::NrbfDump::Single(static_cast<uint32_t>(v.bits));
        case engine::NrbfPrimitiveType::Double: return engine::NrbfDump::Double(v.bits);
        case engine::NrbfPrimitiveType::UInt64: return std::to_string(v.AsUInt64());
        default: return std::to_string(v.AsInt64());
        }
    case NrbfValue::Kind::Object: break;
    }
    const NrbfObject* o = ObjectOf(d, &v);
    if (!o)
        return "?";
    std::string out;
    if (o->isArray || IsList(d, *o))
    {
        out = "[";
        bool first = true;
        for (const NrbfValue& item : Items(d, &v))
        {
            out += (first ? "" : ", ") + Render(d, item, depth + 1);
            first = false;
        }
        return out + "]";
    }
    const auto& layout = d.LayoutOf(*o);
    out = engine::NrbfDump::ClassName(layout.name) + " {";
    for (size_t i = 0; i < o->values.size() && i < layout.memberNames.size(); ++i)
        out += (i ? ", " : "") + layout.memberNames[i] + " = " + Render(d, o->values[i], depth + 1);
    return out + "}";
}

// The record of the object in the cube head's hands, in the list of expected differences.
constexpr const char* kCarried = "the carried object";

bool IsExpected(std::string_view component, std::string_view field)
{
    for (const auto& e : SaveCheck::Expected())
        if ((e.component == std::string_view("*") || e.component == component) && e.field == field)
            return true;
    return false;
}

class Comparer
{
public:
    Comparer(const NrbfDocument& taken, const NrbfDocument& restored) : _t(taken), _r(restored) {}

    std::vector<SaveDifference> Run()
    {
        const NrbfObject* t = ObjectOf(_t, &_t.root);
        const NrbfObject* r = ObjectOf(_r, &_r.root);
        for (const char* member : {"Scene", "CurrentMapID", "ObjectInHandsID", "InventoryObjects", "collection",
                                   "TellersForAchieve"})
            Same(Str("the snapshot's ", member), Value(_t, t, member), Value(_r, r, member));
        Objects(Records(_t, MemberOf(_t, t, "sceneObjects")), Records(_r, MemberOf(_r, r, "sceneObjects")));
        return std::move(_out);
    }

private:
    template <class... A>
    static std::string Str(const A&... a)
    {
        return engine::Str(a...);
    }

    static std::string Value(const NrbfDocument& d, const NrbfObject* o, std::string_view member)
    {
        const NrbfValue* v = MemberOf(d, o, member);
        return v ? Render(d, *v) : std::string("(absent)");
    }

    void Same(const std::string& where, const std::string& taken, const std::string& restored)
    {
        if (taken != restored)
            _out.push_back({where, taken, restored});
    }

    // Records by identity, in order.
    using Keyed = std::vector<std::pair<std::string, const NrbfObject*>>;
    static Keyed Records(const NrbfDocument& d, const NrbfValue* list)
    {
        Keyed out;
        for (const NrbfValue& item : Items(d, list))
            if (const NrbfObject* o = ObjectOf(d, &item))
                out.emplace_back(TextOf(d, MemberOf(d, o, "id")), o);
        return out;
    }

    static const NrbfObject* Find(const Keyed& list, const std::string& key)
    {
        for (const auto& [k, o] : list)
            if (k == key)
                return o;
        return nullptr;
    }

    void Objects(const Keyed& taken, const Keyed& restored)
    {
        for (const auto& [id, t] : taken)
        {
            std::string where = Str("object '", TextOf(_t, MemberOf(_t, t, "name")), "' (", id, ")");
            const NrbfObject* r = Find(restored, id);
            if (!r)
            {
                _out.push_back({where, "recorded", "missing after the restore"});
                continue;
            }
            const bool carried = !id.empty() && id == TextOf(_t, MemberOf(_t, ObjectOf(_t, &_t.root), "ObjectInHandsID"));
            for (const char* member : {"name", "prefabName", "idParent", "active", "position", "localPosition",
                                       "localScale", "rotation"})
                if (!IsExpected("SceneObject", member) && !(carried && IsExpected(kCarried, member)))
                    Same(Str(where, ", ", member), Value(_t, t, member), Value(_r, r, member));
            Components(where, *t, *r);
        }
        for (const auto& [id, r] : restored)
            if (!Find(taken, id))
                _out.push_back({Str("object '", TextOf(_r, MemberOf(_r, r, "name")), "' (", id, ")"),
                                "not recorded", "recorded after the restore"});
    }

    // Components by class name and occurrence; fields by name.
    using Fields = std::map<std::string, std::string>;
    static std::vector<std::pair<std::string, Fields>> ComponentsOf(const NrbfDocument& d, const NrbfObject& record)
    {
        std::vector<std::pair<std::string, Fields>> out;
        std::map<std::string, int> seen;
        for (const NrbfValue& c : Items(d, MemberOf(d, &record, "objectComponents")))
        {
            const NrbfObject* component = ObjectOf(d, &c);
            std::string name = TextOf(d, MemberOf(d, component, "componentName"));
            if (int n = seen[name]++; n > 0)
                name += Str(" #", n + 1);
            Fields fields;
            for (const NrbfValue& pair : Items(d, MemberOf(d, component, "fields")))
            {
                const NrbfObject* p = ObjectOf(d, &pair);
                const NrbfValue* value = MemberOf(d, p, "value");
                fields[TextOf(d, MemberOf(d, p, "key"))] = value ? Render(d, *value) : "(absent)";
            }
            out.emplace_back(name, std::move(fields));
        }
        return out;
    }

    void Components(const std::string& where, const NrbfObject& t, const NrbfObject& r)
    {
        auto taken = ComponentsOf(_t, t);
        auto restored = ComponentsOf(_r, r);
        for (const auto& [name, fields] : taken)
        {
            std::string at = Str(where, ", component '", name, "'");
            const std::string& takenName = name; // a lambda may not capture a structured binding in every compiler
            auto other = std::find_if(restored.begin(), restored.end(), [&](const auto& c) { return c.first == takenName; });
            if (other == restored.end())
            {
                _out.push_back({at, "recorded", "missing after the restore"});
                continue;
            }
            const std::string cls = name.substr(0, name.find(" #"));
            for (const auto& [field, value] : fields)
            {
                if (IsExpected(cls, field))
                    continue;
                auto it = other->second.find(field);
                Same(Str(at, ", field '", field, "'"), value, it == other->second.end() ? "(absent)" : it->second);
            }
            for (const auto& [field, value] : other->second)
                if (!fields.contains(field) && !IsExpected(cls, field))
                    _out.push_back({Str(at, ", field '", field, "'"), "(absent)", value});
        }
        for (const auto& entry : restored)
            if (std::none_of(taken.begin(), taken.end(), [&](const auto& c) { return c.first == entry.first; }))
                _out.push_back({Str(where, ", component '", entry.first, "'"), "not recorded", "recorded after the restore"});
    }

    const NrbfDocument& _t;
    const NrbfDocument& _r;
    std::vector<SaveDifference> _out;
};

// The persistent data folder for the length of one restore.
class DataFolder
{
public:
    explicit DataFolder(const std::string& folder) : _previous(engine::PersistentData::Path())
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        engine::PersistentData::SetPath(folder);
    }
    ~DataFolder() { engine::PersistentData::SetPath(_previous); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::string _previous;
};
} // namespace

const std::vector<SaveCheck::ExpectedDifference>& SaveCheck::Expected()
{
    static const std::vector<ExpectedDifference> expected = {
        {"SceneObject", "localPosition", "a restore sets the world position; the local one follows from it"},
        {"PlayerCharacter", "LastImportantAnimationStartTime", "a moment of game time; a fresh engine's clock starts anew"},
        {"MemoryOptimization.TexturesMemoryOptimizer", "Loaded",
         "the restore loads the screen's pictures itself and waits for them"},
        {kCarried, "position", "the carried object follows the cube head's animated bone, whose pose is not saved"},
        {kCarried, "localPosition", "as above"},
        {kCarried, "rotation", "as above"},
        // Location 2
        {"InteractableObjects.Location2.Lilcactus", "_t",
         "a moment of game time; the cactus's start-up takes the fresh clock's time"},
        {"InteractableObjects.Location2.Lilcactus", "_RandomlyActivateTime",
         "a random delay the cactus's start-up draws afresh"},
    };
    return expected;
}

SaveCheck::SaveCheck()
{
    SaveServices::CheckpointTaken() = [this](const std::shared_ptr<SaveGame>& snapshot) {
        if (!_recording || !snapshot)
            return;
        auto bytes = NrbfSaveFormat::Encode(NrbfSaveFormat::ForSnapshots(), engine::Value::From(snapshot),
                                            "the save check's checkpoint");
        // A checkpoint that cannot be encoded is recorded empty and reported by Verify.
        _taken.push_back(bytes.value_or(std::vector<uint8_t>{}));
    };
}

SaveCheck::~SaveCheck() { SaveServices::CheckpointTaken() = nullptr; }

bool SaveCheck::RestoreOne(size_t index, const std::string& contentDir, std::vector<uint8_t>& restoredBytes,
                           std::string& why) const
{
    auto document = engine::NrbfReader::Read(_taken[index]);
    if (_taken[index].empty() || !document)
    {
        why = "the checkpoint cannot be encoded as a save file";
        return false;
    }
    const std::string scene = TextOf(document.value, MemberOf(document.value, ObjectOf(document.value, &document.value.root), "Scene"));
    if (OnLoad)
        OnLoad(document.value);
    auto bytes = engine::NrbfWriter::Write(document.value);
    if (!bytes)
    {
        why = "the checkpoint cannot be written again: " + bytes.error;
        return false;
    }

    DataFolder folder(engine::Str(engine::PersistentData::Path(), "/save-check/", index + 1));
    if (!SaveFiles::WriteBytes(SaveFileNames::Snapshot(kSlot), bytes.value))
    {
        why = "the slot file cannot be written";
        return false;
    }
    engine::EngineConfig config;
    config.contentDir = contentDir;
    engine::Engine engine(config);
    if (!engine.Scenes().LoadSceneNow(scene, engine::LoadSceneMode::Single))
    {
        why = "its scene '" + scene + "' cannot be loaded";
        return false;
    }
    engine.Step(kStartFrames);
    SaveLoadMenu* saves = SaveLoadMenu::Instance();
    if (!saves)
    {
        why = "the scene '" + scene + "' holds no save manager";
        return false;
    }
    engine::Handle<SaveLoadMenu> manager(saves);
    saves->LoadGame(kSlot);
    if (!saves->Loading)
    {
        why = "the save manager refused the restore";
        return false;
    }
    if (!engine.StepUntil([&manager] { return !manager || !manager->Loading; }, kRestoreFrames) || !manager)
    {
        why = "the restore did not end";
        return false;
    }
    manager->CheckPointSave();
    auto restored = NrbfSaveFormat::Encode(NrbfSaveFormat::ForSnapshots(), engine::Value::From(manager->_saveGame),
                                           "the save check's restored checkpoint");
    if (!restored)
    {
        why = "the checkpoint after the restore cannot be encoded";
        return false;
    }
    restoredBytes = std::move(*restored);
    return true;
}

bool SaveCheck::Verify(const std::string& contentDir, std::ostream& out)
{
    _recording = false;
    bool allHeld = true;
    const bool echo = engine::Log::EchoToStderr();
    for (size_t i = 0; i < _taken.size(); ++i)
    {
        std::vector<uint8_t> restoredBytes;
        std::string why;
        engine::Log::SetEchoToStderr(false);
        engine::LogCapture log;
        bool restored = RestoreOne(i, contentDir, restoredBytes, why);
        engine::Log::SetEchoToStderr(echo);
        std::vector<SaveDifference> differences;
        if (restored)
        {
            auto taken = engine::NrbfReader::Read(_taken[i]);
            auto again = engine::NrbfReader::Read(restoredBytes);
            differences = Compare(taken.value, again.value);
        }
        const bool held = restored && differences.empty();
        allHeld = allHeld && held;
        out << (held ? "ok    " : "FAIL  ") << "save check: checkpoint " << i + 1 << " of " << _taken.size();
        if (!restored)
            out << ": " << why;
        else if (!held)
            out << ": " << differences.size() << " difference" << (differences.size() == 1 ? "" : "s")
                << " after the restore";
        out << '\n';
        for (const auto& d : differences)
            out << "        " << d.where << ": was " << d.taken << ", is " << d.restored << '\n';
        if (!held)
            for (const auto& line : log.Lines())
                if (line.level != engine::LogLevel::Info)
                    out << "        log: [" << engine::LogLevelName(line.level) << "] " << line.text << '\n';
    }
    out << "save check: " << _taken.size() << " checkpoint" << (_taken.size() == 1 ? "" : "s")
        << (allHeld ? ", all restored as taken" : ", not all restored as taken") << '\n';
    return allHeld;
}

std::vector<SaveDifference> SaveCheck::Compare(const engine::NrbfDocument& taken, const engine::NrbfDocument& restored)
{
    return Comparer(taken, restored).Run();
}

} // namespace playthrough
