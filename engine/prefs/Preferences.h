#pragma once
// The key-value preference store: whole numbers, floating-point numbers and texts by key, kept in
// "preferences.json" in the persistent data folder. Changes live in memory until Save() writes the
// file (at once, in one step); pending changes are also written when the engine shuts down.
//
// A key holds one kind of value; reading it as another kind gives the fallback (a whole number
// read as a floating-point one is converted). The file is read on first use and again whenever the
// persistent data folder changes. A damaged file gives one error line and keeps the preferences
// that come whole before the damage; before the file is first replaced, a numbered copy of it is
// kept beside it ("preferences.json.damaged.N").

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/EngineSystem.h"

namespace engine
{

class Preferences : public EngineSystem
{
public:
    explicit Preferences(Engine& engine) {}
    ~Preferences() override;

    // The store of the current engine.
    static Preferences& Get();

    bool HasKey(std::string_view key);
    int GetInt(std::string_view key, int fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0.0f);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    void SetInt(std::string_view key, int value);
    // A value that is not finite is refused (one warning line): the file cannot hold it.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to its file now; false (with one error line) when that fails.
    bool Save();

    // Where the store is kept.
    static std::string FilePath();

private:
    using Entry = std::variant<int, float, std::string>;
    // Reads the file when the store has not yet been read from the current folder.
    void Load();
    void Set(std::string_view key, Entry value);
    bool WriteTo(const std::string& path);

    std::map<std::string, Entry, std::less<>> _entries;
    std::string _loadedFrom;
    bool _dirty = false;
    // The file could not be read whole; a copy of it is kept aside before it is first replaced.
    bool _damaged = false;
};

} // namespace engine
