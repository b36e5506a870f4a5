/*
 * Holds preferences in a map in memory and carries them to and from a JSON file. Reads, changes
 * and Save go through Load first, which does real work only when the file path differs from
 * _loadedFrom. Changes set _dirty and WriteTo clears it after the file is replaced, so a failed
 * write stays pending for a later Save or the destructor. When the file does not parse, a SAX
 * reader salvages its leading entries, and _damaged holds back any replacement until
 * PersistentData has made a copy.
 */
#include "engine/prefs/Preferences.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/prefs/PersistentData.h"

namespace engine
{

namespace
{
// Kept for the side effect of its initialiser, which registers the factory; the bool itself is not
// read here.
const bool kRegistered = EngineSystem::Register("preferences", 50, [](Engine& e) {
    return std::make_unique<Preferences>(e);
});

// The shortest decimal that reads back as the same float, so the file shows 0.7 rather than
// 0.699999988079071.
double ShortestDecimal(float f)
{
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
    if (ec != std::errc())
        return f;
    // Starts from the widened float because from_chars leaves its target untouched when it fails.
    // For 0.7f the buffer holds "0.7", which parses to the double 0.7.
    double d = f;
    std::from_chars(buffer, end, d);
    return d;
}
// The top-level preferences of a damaged file that come before the damage: numbers and texts
// whose key and value were read whole. Nested values are passed over.
class ReadableEntriesReader : public nlohmann::json_sax<nlohmann::json>
{
public:
    // A repeated key overwrites the earlier value, so the last one read wins.
    nlohmann::json entries = nlohmann::json::object();

    bool null() override { return Scalar(nullptr); }
    bool boolean(bool v) override { return Scalar(v); }
    bool number_integer(number_integer_t v) override { return Scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return Scalar(v); }
    bool string(string_t& v) override { return Scalar(v); }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    // Only names at depth 1 are remembered, so a key inside a nested object cannot pass for a
    // preference.
    bool key(string_t& k) override
    {
        if (_depth == 1)
            _key = k;
        return true;
    }
    // Returning false ends the parse; what was stored up to here stays in entries.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // In {"a": 1, "b": [2, 3], "c": 4, followed by damage, a is stored, 2 and 3 arrive at depth 2
    // and are skipped, and c is stored. Nulls and booleans are stored too; Load later reports and
    // ignores them. A top-level array yields nothing, since its elements have no key.
    bool Scalar(nlohmann::json v)
    {
        if (_depth == 1 && _key)
            entries[*_key] = std::move(v);
        _key.reset();
        return true;
    }
    bool Open()
    {
        ++_depth;
        // The pending key belonged to the container just opened, so it is dropped and cannot
        // attach to a later scalar.
        if (_depth == 2)
            _key.reset();
        return true;
    }
    bool Close()
    {
        --_depth;
        return true;
    }
    int _depth = 0;
    std::optional<std::string> _key;
};

nlohmann::json ReadableEntries(const std::string& text)
{
    ReadableEntriesReader reader;
    nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, false);
    return reader.entries;
}
} // namespace

// Writes to _loadedFrom rather than FilePath(), since the folder may have changed after the
// entries were read. _dirty is set only after a Load, so the path is filled in by then.
Preferences::~Preferences()
{
    if (_dirty)
        WriteTo(_loadedFrom);
}

Preferences& Preferences::Get()
{
    Engine& e = Engine::Current();
    if (Preferences* p = e.GetSystem<Preferences>())
        return *p;
    // Every engine creates one; this is only reached if registration was lost.
    static Preferences orphan(e);
    return orphan;
}

std::string Preferences::FilePath() { return PersistentData::File("preferences.json"); }

void Preferences::Load()
{
    std::string path = FilePath();
    if (path == _loadedFrom)
        return;
    // This must run before the resets below: WriteTo needs the old entries and the old _damaged
    // flag, which describe the file at the old path.
    if (_dirty)
        WriteTo(_loadedFrom); // what was set for the previous folder stays with it
    // Recorded before the file is looked at, so a missing or damaged file is not read again on
    // each access.
    _loadedFrom = path;
    _entries.clear();
    _dirty = false;
    _damaged = false;

    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
    // Parsing without exceptions reports bad syntax as a discarded value. Valid JSON whose root is
    // not an object counts as damaged too.
    if (!in || doc.is_discarded() || !doc.is_object())
    {
        // The file is kept as it is until the first write, which sets a copy of it aside.
        _damaged = true;
        doc = ReadableEntries(buffer.str());
        Log::Error(Str("preferences file '", path, "' is damaged; ", doc.size(),
                       " preferences could still be read and are kept"));
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
    {
        const nlohmann::json& v = it.value();
        // 3000000000 is beyond int, so it falls through to the next branch and is kept as a float.
        if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int>::max())
            _entries[it.key()] = static_cast<int>(v.get<int64_t>());
        else if (v.is_number())
            _entries[it.key()] = v.get<float>();
        else if (v.is_string())
            _entries[it.key()] = v.get<std::string>();
        else
            Log::Error(Str("preferences file '", path, "': preference '", it.key(), "' holds ", JsonSummary(v),
                           ", which is no number or text; it is ignored"));
    }
}

bool Preferences::HasKey(std::string_view key)
{
    Load();
    return _entries.find(key) != _entries.end();
}

int Preferences::GetInt(std::string_view key, int fallback)
{
    Load();
    auto it = _entries.find(key);
    if (it == _entries.end())
        return fallback;
    // A stored float gives the fallback here; it is not rounded to a whole number.
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback)
{
    Load();
    auto it = _entries.find(key);
    if (it == _entries.end())
        return fallback;
    if (const float* f = std::get_if<float>(&it->second))
        return *f;
    // Whole numbers beyond 16777216 may be rounded: 16777217 comes back as 16777216.
    if (const int* i = std::get_if<int>(&it->second))
        return static_cast<float>(*i);
    return fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback)
{
    Load();
    auto it = _entries.find(key);
    if (it == _entries.end())
        return std::string(fallback);
    const std::string* s = std::get_if<std::string>(&it->second);
    return s ? *s : std::string(fallback);
}

// Load comes first because a later first Load would clear the value set here. Replacing a value
// may also change its kind, and storing an equal value still marks the store dirty.
void Preferences::Set(std::string_view key, Entry value)
{
    Load();
    auto it = _entries.find(key);
    if (it == _entries.end())
        _entries.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    _dirty = true;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value)
{
    // JSON has no NaN or infinity; the library would write null, which Load ignores, and the
    // preference would be lost.
    if (!std::isfinite(value))
    {
        Log::Warning(Str("preference '", key, "' cannot hold ", value, "; it keeps its value"));
        return;
    }
    Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::DeleteKey(std::string_view key)
{
    Load();
    auto it = _entries.find(key);
    // Deleting an absent key leaves _dirty alone, so it causes no write at shutdown.
    if (it != _entries.end())
    {
        _entries.erase(it);
        _dirty = true;
    }
}

void Preferences::DeleteAll()
{
    Load();
    _entries.clear();
    _dirty = true;
}

// Writes even when nothing is pending. After a folder change, Load first writes pending changes to
// the old file, and the entries read from the new folder are the ones saved here.
bool Preferences::Save()
{
    Load();
    return WriteTo(_loadedFrom);
}

bool Preferences::WriteTo(const std::string& path)
{
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _entries)
    {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = ShortestDecimal(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    // Cleared as soon as a copy exists, so a retry after a failed write below does not make a
    // second copy of the same damage.
    if (_damaged && PersistentData::KeepDamagedCopy(path))
        _damaged = false;
    if (_damaged)
        return false; // the damaged file is not replaced before a copy of it is kept
    if (!PersistentData::WriteFileAtomically(path, doc.dump(2) + "\n"))
        return false;
    _dirty = false;
    return true;
}

} // namespace engine
