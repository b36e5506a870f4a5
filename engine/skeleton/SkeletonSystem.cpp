/*
 * Loads skeleton data by name and steps the registered components once per frame. A load tries the
 * cache, then the file, then merges the JSON of its bases before SkeletonJson::Read builds the
 * data; a success is cached and shared by later callers. SkeletonDataAsset and its reflected type
 * build on LoadData and turn its failures into a log line or a context error. Components are kept
 * in serial order, and list changes that would disturb a running OnAnimate pass wait until it
 * ends.
 */
#include "engine/skeleton/SkeletonSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/reflect/DataContext.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/skeleton/SkeletonJson.h"

#include <fstream>

namespace engine
{
namespace
{
// Registration is a side effect of initialising this constant; nothing reads the value, hence
// maybe_unused.
[[maybe_unused]] const bool registered = EngineSystem::Register(
    "skeletons", 500, [](Engine& e) { return std::make_unique<SkeletonSystem>(e); });
} // namespace

SkeletonSystem* SkeletonSystem::Get()
{
    return Engine::Exists() ? Engine::Current().GetSystem<SkeletonSystem>() : nullptr;
}

namespace
{
bool IsDataName(const std::string& name) { return !name.empty() && name.find("..") == std::string::npos; }

// A chain of bases longer than this is taken for a loop.
constexpr int kMaxBaseDepth = 8;

// A missing file and malformed JSON both come back as a null value, so the caller needs just one
// is_object test.
nlohmann::json ReadJson(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nlohmann::json();
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    return doc.is_discarded() ? nlohmann::json() : doc;
}
} // namespace

// Recurses to the deepest base first, then lays each nearer file over the result: if A names B and
// B names C, B is merged onto C and A onto that. The opened file has depth 0, so eight bases can
// be merged; at depth 8 a further "base" is logged and ignored. A file naming itself therefore
// ends there and still loads.
nlohmann::json SkeletonSystem::WithBases(const nlohmann::json& doc, const std::string& label, int depth) const
{
    if (!doc.is_object() || !doc.contains("base"))
        return doc;
    const nlohmann::json& base = doc["base"];
    if (!base.is_string() || !IsDataName(base.get<std::string>()))
    {
        Log::Error(Str(label, ": \"base\" must name a skeleton data file; the file is read alone"));
        return doc;
    }
    if (depth >= kMaxBaseDepth)
    {
        Log::Error(Str(label, ": bases nest too deeply (a file may name itself); the file is read alone"));
        return doc;
    }
    const std::string baseRelative = "skeletons/" + base.get<std::string>() + ".json";
    nlohmann::json baseDoc = ReadJson(_engine.ContentPath(baseRelative));
    if (!baseDoc.is_object())
    {
        Log::Error(Str(label, ": its base ", baseRelative, " is missing or not a skeleton file; the file is read alone"));
        return doc;
    }
    return SkeletonJson::ExtendBase(WithBases(baseDoc, baseRelative, depth + 1), doc);
}

std::shared_ptr<const SkeletonData> SkeletonSystem::LoadData(const std::string& name, std::string* error)
{
    // The cache is consulted before the name is checked, so data given through Provide is found
    // even under a name that could not be a file.
    if (auto it = _cache.find(name); it != _cache.end())
        return it->second;
    std::string relative = "skeletons/" + name + ".json";
    std::string path = _engine.ContentPath(relative);
    auto fail = [&](std::string why) -> std::shared_ptr<const SkeletonData> {
        if (error)
            *error = std::move(why);
        return nullptr;
    };
    if (!IsDataName(name))
        return fail(Str("'", name, "' is not a skeleton data name"));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(Str("no skeleton data file ", relative));
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded())
        return fail(Str(relative, " is not valid JSON"));
    std::shared_ptr<const SkeletonData> data = SkeletonJson::Read(WithBases(doc, relative, 0), name, relative);
    if (!data)
        return fail(Str(relative, " holds no skeleton"));
    // Failures return before this point and are not cached, so a later call tries the file again.
    _cache.emplace(name, data);
    return data;
}

void SkeletonSystem::Register(SkeletonComponent* skeleton)
{
    Entry e{skeleton->Serial(), Handle<SkeletonComponent>(skeleton), skeleton};
    auto less = [](const Entry& a, const Entry& b) { return a.serial < b.serial; };
    // Inserting during a pass would shift the entries OnAnimate is indexing, so newcomers wait in
    // _pending and are first advanced in the next pass.
    if (_running)
        _pending.push_back(e);
    else
        _entries.insert(std::upper_bound(_entries.begin(), _entries.end(), e, less), e);
}

// During a pass the entry is emptied in place instead of erased. Erasing index 2 while the loop
// stands at 2 would move entry 3 down to 2, and the loop would skip it. _pending is not being
// walked, so it can shrink at once.
void SkeletonSystem::Unregister(SkeletonComponent* skeleton)
{
    for (Entry& e : _entries)
        if (e.raw == skeleton)
        {
            e.raw = nullptr;
            e.skeleton.Reset();
        }
    std::erase_if(_pending, [&](const Entry& e) { return e.raw == skeleton; });
    if (!_running)
        std::erase_if(_entries, [](const Entry& e) { return e.raw == nullptr; });
}

void SkeletonSystem::OnAnimate()
{
    float delta = static_cast<float>(_engine.Clock().deltaTime);
    float realDelta = static_cast<float>(_engine.Clock().unscaledDeltaTime);
    _running = true;
    struct Done
    {
        SkeletonSystem& s;
        // Runs on every way out of OnAnimate, an exception from Advance included, so _running
        // cannot stay set. Emptied entries go first, then pending ones are merged by serial.
        ~Done()
        {
            s._running = false;
            std::erase_if(s._entries, [](const Entry& e) { return e.raw == nullptr; });
            auto less = [](const Entry& a, const Entry& b) { return a.serial < b.serial; };
            for (const Entry& p : s._pending)
                s._entries.insert(std::upper_bound(s._entries.begin(), s._entries.end(), p, less), p);
            s._pending.clear();
        }
    } done{*this};
    // Advance may cause components to register or unregister; the vector keeps its size meanwhile,
    // and an emptied entry yields null and is passed over.
    for (size_t i = 0; i < _entries.size(); ++i)
    {
        SkeletonComponent* c = _entries[i].skeleton.Get();
        if (c && c->IsActiveAndEnabled())
            c->Advance(c->UnscaledTime ? realDelta : delta);
    }
}

// ---- SkeletonDataAsset ----

SkeletonDataAsset SkeletonDataAsset::Load(const std::string& name)
{
    SkeletonDataAsset out;
    out._name = name;
    if (name.empty())
        return out;
    SkeletonSystem* system = SkeletonSystem::Get();
    // Stands as the reason when there is no system; LoadData overwrites it if the load fails.
    std::string error = "no engine is running";
    if (system)
        out._data = system->LoadData(name, &error);
    if (!out._data)
        Log::Error(Str("skeleton data '", name, "': ", error));
    return out;
}

SkeletonDataAsset SkeletonDataAsset::FromData(std::shared_ptr<const SkeletonData> data)
{
    SkeletonDataAsset out;
    // The name must be read before the pointer is moved from below.
    if (data)
        out._name = data->Name();
    out._data = std::move(data);
    return out;
}

Value SkeletonDataAssetType::Default() const { return Value::From<SkeletonDataAsset>({}); }

// Identity is the shared data's address: two assets loaded under one name from the same cache
// entry match, while an asset without data gives null.
const void* SkeletonDataAssetType::Identity(const Value& v) const
{
    const SkeletonDataAsset* a = v.As<SkeletonDataAsset>();
    return a ? a->Data().get() : nullptr;
}

Value SkeletonDataAssetType::FromJson(const nlohmann::json& data, DataContext& context) const
{
    if (data.is_null() || (data.is_string() && data.get<std::string>().empty()))
        return Default();
    if (!data.is_string())
    {
        context.Error(Str("expected the name of a skeleton data file, found ", JsonSummary(data)));
        return Default();
    }
    SkeletonDataAsset out;
    // The name is kept even when loading fails, so the value still tells which file was asked for.
    out._name = data.get<std::string>();
    SkeletonSystem* system = SkeletonSystem::Get();
    std::string error = "no engine is running";
    if (system)
        out._data = system->LoadData(out._name, &error);
    if (!out._data)
        context.Error(Str("skeleton data '", out._name, "': ", error));
    return Value::From<SkeletonDataAsset>(out);
}

const TypeInfo& TypeOfImpl<SkeletonDataAsset>::Get()
{
    static SkeletonDataAssetType type;
    return type;
}

} // namespace engine
