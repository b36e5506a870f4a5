#include "app/playthrough/SaveCheck.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/ForkedJobs.h"
#include "engine/log/Log.h"
#include "engine/prefs/PersistentData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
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
// Every scene, template and manifest of the game fits.
constexpr size_t kKeptContentBytes = size_t{16} << 20;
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
        return {o->values.begin(), o->values.end()};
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

bool IsExpected(std::string_view component, std::string_view field, std::string_view taken = {},
                std::string_view restored = {})
{
    return SaveCheck::IsExpected(component, field, taken, restored);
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
            {
                const std::string taken = Value(_t, t, member), restored = Value(_r, r, member);
                if (!IsExpected("SceneObject", member, taken, restored) && !(carried && IsExpected(kCarried, member)))
                    Same(Str(where, ", ", member), taken, restored);
            }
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
                auto it = other->second.find(field);
                const std::string restoredValue = it == other->second.end() ? "(absent)" : it->second;
                if (IsExpected(cls, field, value, restoredValue))
                    continue;
                Same(Str(at, ", field '", field, "'"), value, restoredValue);
            }
            for (const auto& [field, value] : other->second)
                if (!fields.contains(field) && !IsExpected(cls, field, "(absent)", value))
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
        // Location 1: checkpoints its machines take while the player walks or turns.
        {"PlayerCharacter", "TargetPlayerMoveType",
         "a walk restored in the middle of an edge goes on as a free walk; the save names no object it was going to",
         nullptr, "PlayerCharacter+PlayerMoveType {value__ = 2}"},
        {"PlayerCharacter", "CanSwitch", "the player's start-up frees it; the turn that held it is not saved", "false",
         "true"},
        // Location 7: moments of game time and waits drawn afresh at start-up, and states that only
        // an animation in progress holds.
        {"PlayerCharacter", "TimeForCutsceneToComplete", "a moment of game time; a fresh engine's clock starts anew"},
        {"VerticeMovementMap", "CurrentFollow", "the last path search's result; the restored game's first walk searches anew"},
        {"InteractableObjects.Location7.Storyteller", "_t", "a moment of game time, taken afresh at start-up"},
        {"InteractableObjects.Location7.Storyteller", "_RandomlyActivateTime", "a wait drawn afresh at start-up"},
        {"InteractableObjects.Location7.Storyteller", "_mouseOn", "the pointer's hover; a restore starts with no pointer over it",
         "true", "false"},
        {"InteractableObjects.Location7.CombinationLock", "_t", "a moment of game time, taken afresh at start-up"},
        {"InteractableObjects.Location7.CombinationLock", "_RandomlyActivateTime", "a wait drawn afresh at start-up"},
        {"InteractableObjects.Location7.CombinationLock", "Usable",
         "false only while a wheel rolls; the roll is not saved, so the restored lock takes taps", "false", "true"},
        {"InteractableObjects.Location7.Illusionist", "_t", "a moment of game time, taken afresh at start-up"},
        // Location 1 prime: its screens are far apart, so the main camera is a saved object.
        {"CameraSizer", "_zerot", "the time since the last camera drag, counted every frame; a restore is a frame later"},
        // Location 4
        {"InteractableObjects.Location4.Ship", "_dropped",
         "a pirate counts from his saved _gone on, while the count itself grows only when he has landed; the restore "
         "counts a pirate saved between the two as landed"},
        {"InteractableObjects.Location4.Cockroach", "Usable",
         "a pirate saved while he falls or climbs back is restored on the shore and usable, or aboard", "false", "true"},
        {"InteractableObjects.Location4.Sharkman", "Usable", "as above", "false", "true"},
        {"InteractableObjects.Location4.Forkman", "Usable", "as above", "false", "true"},
        {"InteractableObjects.Location4.RoundShouldered", "Usable", "as above", "false", "true"},
        {"InteractableObjects.Location4.Sharkman", "_mouseOn",
         "the pointer's hover, kept while the pirate is unusable; the restored pirate is usable and the pointer elsewhere",
         "true", "false"},
        // Location 1 double prime
        {"Location1__.EvilGuy", "_currentPos", "a restored boss shows up at a freshly drawn anchor"},
        {"Location1__.EvilGuy", "_counter", "and stays there a freshly drawn number of loops"},
        {"HandObjectPlaceLightup", "_enabled", "a place's glow follows the carried object frame by frame and is redrawn after a restore"},
        {"Location1__.Connecter", "OnLoad", "the gun's restore marks each part already in place so that it skips its walk",
         "false", "true"},
        // Location 3: its arrival checkpoints come before the intro starts the trader and while the
        // player stands at the landing point; the intro never plays again, so their restore takes its
        // skipped branch, which starts the trader and brings the player to the start point.
        {"InteractableObjects.Location3.Trader", "Started", "the arrival's restore starts the trader", "false", "true"},
        {"SceneObject", "position", "the arrival's restore brings the player from the landing point to the start",
         "Engine.Vector3 {x = -5E+01 (0xc2480000), y = 0 (0x00000000), z = 0 (0x00000000)}"},
        // Location 3: a distraction, anger or reaction of the trader is not resumed; he comes back idle.
        {"InteractableObjects.Location3.Trader", "CurrentTransition", "a distraction comes back idle",
         "Transition {value__ = 10}", "Transition {value__ = 9}"},
        {"InteractableObjects.Location3.Trader", "CurrentTransition", "an anger comes back idle",
         "Transition {value__ = 11}", "Transition {value__ = 9}"},
        {"InteractableObjects.Location3.Trader", "CurrentTransition", "a reaction comes back idle",
         "Transition {value__ = 12}", "Transition {value__ = 9}"},
        {"InteractableObjects.Location3.MonsterCage", "CurrentTransition", "the dog's barking comes back calm",
         "Transition {value__ = 10}", "Transition {value__ = 9}"},
        // Location 3: the horn and the decoration are usable again after any load (a use saved
        // half-way would otherwise never end).
        {"InteractableObjects.Location3.Honk", "Usable", "a horn saved mid-use is usable after the load", "false", "true"},
        {"InteractableObjects.Location3.Decor", "Usable", "a decoration saved mid-animation is usable after the load",
         "false", "true"},
        // Location 3: the walkway's obstacle sets this every frame from where the player stands; while
        // the distracted trader has it off the value goes stale, and the restore shows him idle.
        {"PlayerCharacter", "ForceSteps", "recomputed from the player's edge once the walkway's obstacle runs"},
        // Location 3: a chase stored mid-way resumes with fresh laps.
        {"InteractableObjects.Location3.Hills", "_limit", "a resumed chase draws its number of laps anew"},
        {"InteractableObjects.Location3.Hills", "_hillsCounter", "a resumed chase counts its laps from 0", nullptr, "0"},
        // Location 6
        {"InteractableObjects.Location6.Dragonfly", "firstfly",
         "set anew when the restore enables the dragonfly's screen; its first frame of flight clears it again"},
        // Location 2
        {"InteractableObjects.Location2.Lilcactus", "_t",
         "a moment of game time; the cactus's start-up takes the fresh clock's time"},
        {"InteractableObjects.Location2.Lilcactus", "_RandomlyActivateTime",
         "a random delay the cactus's start-up draws afresh"},
        // Location 5: the player's start-up checkpoint comes before the intro's first step, so its
        // restore plays the intro again, which puts the player 50 units aside from its scene start
        // (its fourth step then places the player as always).
        {"SceneObject", "position", "the replayed intro puts the player aside",
         "Engine.Vector3 {x = 0 (0x00000000), y = 0 (0x00000000), z = 0 (0x00000000)}",
         "Engine.Vector3 {x = 5E+01 (0x42480000), y = 0 (0x00000000), z = 0 (0x00000000)}"},
        // Location 5: an animal restored in the cube head's hands hangs mirrored, as its restore sets it.
        {kCarried, "localScale", "a carried animal's restore hangs it mirrored in the cube head's hands"},
        // Location 6: the harmonica and the compass creep along their paths from the designer's start
        // whenever the scene loads, so a restore puts them back at these two start points.
        {"SceneObject", "position", "a restored harmonica starts again at its path's designer start", nullptr,
         "Engine.Vector3 {x = 0.2 (0x3e4ccccd), y = -3.9 (0xc079999a), z = 0 (0x00000000)}"},
        {"SceneObject", "position", "a restored compass starts again at its path's designer start", nullptr,
         "Engine.Vector3 {x = 3.4 (0x4059999a), y = -3.8 (0xc0733333), z = 0 (0x00000000)}"},
        // Location 2: the checkpoints of the intro's first frame and of its end (the intro finishes
        // only when the player first moves) come while it still has to play, so their restore plays it
        // again: the player is shown mirrored at half size and parked out of view once more.
        {"SceneObject", "localScale", "the replayed intro mirrors the player at half size",
         "Engine.Vector3 {x = 1 (0x3f800000), y = 1 (0x3f800000), z = 1 (0x3f800000)}",
         "Engine.Vector3 {x = -0.5 (0xbf000000), y = 0.5 (0x3f000000), z = 1 (0x3f800000)}"},
        {"SceneObject", "position", "the replayed intro parks the player out of view", nullptr,
         "Engine.Vector3 {x = 1.0005E+06 (0x49744340), y = 0 (0x00000000), z = 0 (0x00000000)}"},
        // Location 4: the player's checkpoint on coming to rest at the parrot's next check position
        // comes before the parrot answers; the restored parrot answers the restored player at once
        // and starts the same stage, one count on.
        {"InteractableObjects.Location4.Parrot", "CurrentPosition",
         "the restored parrot starts the stage the player stands for", "0", "1"},
        {"InteractableObjects.Location4.Parrot", "CurrentPosition", "as above", "1", "2"},
        {"InteractableObjects.Location4.Parrot", "CurrentPosition", "as above", "2", "3"},
        {"InteractableObjects.Location4.Parrot", "CurrentPosition", "as above", "3", "4"},
        {"InteractableObjects.Location4.Magpie", "Usable",
         "the magpie is usable whenever it is enabled, a restored one too; after the trade its collider stays off",
         "false", "true"},
        // Location 2, the mirror wing: the mouse's start-up plays its arrival again, and it takes taps
        // once that arrival has played.
        {"InteractableObjects.Location2.Mice", "Usable", "a restored mouse arrives again before it takes taps", "true",
         "false"},
        // Location 2, the mirror wing: a restore does not pose interface elements, and the closed glass
        // panel has not laid its shards out yet; they take their rest places or their targets when it
        // next opens, so a restored shard stands at the panel's origin until then.
        {"SceneObject", "position", "a restored glass-panel shard is laid out when the panel opens", nullptr,
         "Engine.Vector3 {x = 152.02853 (0x4318074e), y = -3.857369 (0xc076df22), z = -1 (0xbf800000)}"},
        // Location 1 double prime: the intro's first two checkpoints come before it clears its Play
        // flag, so their restore plays the intro again, which puts the player 50 units aside once more
        // (two frames later it places the player at its start as always).
        {"SceneObject", "position", "the replayed intro puts the player aside",
         "Engine.Vector3 {x = 3.5 (0x40600000), y = -2.5 (0xc0200000), z = 0 (0x00000000)}",
         "Engine.Vector3 {x = 53.5 (0x42560000), y = -2.5 (0xc0200000), z = 0 (0x00000000)}"},
        {"SceneObject", "position", "as above, from the place aside",
         "Engine.Vector3 {x = 53.5 (0x42560000), y = -2.5 (0xc0200000), z = 0 (0x00000000)}",
         "Engine.Vector3 {x = 103.5 (0x42cf0000), y = -2.5 (0xc0200000), z = 0 (0x00000000)}"},
    };
    return expected;
}

bool SaveCheck::IsExpected(std::string_view component, std::string_view field, std::string_view taken,
                           std::string_view restored)
{
    for (const auto& e : Expected())
        if ((e.component == std::string_view("*") || e.component == component) && e.field == field &&
            (!e.taken || e.taken == taken) && (!e.restored || e.restored == restored))
            return true;
    return false;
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

std::string SaveCheck::CheckOne(size_t i, const std::string& contentDir) const
{
    std::vector<uint8_t> restoredBytes;
    std::string why;
    const bool echo = engine::Log::EchoToStderr();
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
    std::ostringstream out;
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
    return out.str();
}

bool SaveCheck::Verify(const std::string& contentDir, std::ostream& out)
{
    _recording = false;
    // Every restore builds an engine of its own and shares nothing with the others, so they run in
    // worker processes side by side; the report keeps checkpoint order. A worker restores checkpoint
    // after checkpoint of the same scenes: it parses their files once.
    engine::SceneLoader::KeepParsedFiles(kKeptContentBytes);
    const std::vector<std::string> reports = engine::ForkedJobs::Run(
        _taken.size(), Workers ? Workers : engine::ForkedJobs::DefaultWorkers(),
        [&](size_t i) { return CheckOne(i, contentDir); });
    engine::SceneLoader::KeepParsedFiles(0);
    bool allHeld = true;
    for (const std::string& report : reports)
    {
        allHeld = allHeld && report.rfind("ok    ", 0) == 0;
        out << report;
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
