/*
 * Serves two caches: loaded assets by type and name, and the parsed manifests of each content
 * folder. A folder's manifests are merged on the first lookup and then reused, so files changed
 * later are not noticed. Assets are dropped in two steps: a scene unload only sets a flag, and the
 * end of the frame releases what nobody else holds.
 */
#include "engine/asset/AssetCatalog.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/log/JsonSummary.h"
#include "engine/scene/SceneLoader.h"

namespace engine
{

namespace
{
// The constant exists for its initialiser, which registers the factory during static
// initialisation, before any engine needs it.
const bool kRegistered = EngineSystem::Register("assets", -1000, [](Engine& e) {
    return std::make_unique<AssetCatalog>(e);
});
} // namespace

AssetCatalog& AssetCatalog::Get()
{
    // Callers need a current engine that has this system, because the result is dereferenced
    // directly.
    auto* catalog = Engine::Current().GetSystem<AssetCatalog>();
    return *catalog;
}

std::string AssetCatalog::ResolvePath(std::string_view path) const
{
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    return _engine.ContentPath(path);
}

nlohmann::json AssetCatalog::ReadContentFile(std::string_view relative) const
{
    std::string path = _engine.ContentPath(relative);
    if (!std::filesystem::exists(path))
        return nullptr;
    return SceneLoader::ReadFile(path);
}

AssetCatalog::Manifest& AssetCatalog::ManifestOf(std::string_view folder)
{
    auto it = _manifests.find(folder);
    if (it != _manifests.end())
        return it->second;
    // The entry is created before the folder is checked, so a missing folder is remembered as
    // empty and not looked up again.
    Manifest& m = _manifests[std::string(folder)];
    std::filesystem::path dir = _engine.ContentPath(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return m;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes it certain which file wins when two
    // define the same name.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        std::shared_ptr<const nlohmann::json> shared = SceneLoader::ReadShared(file.string());
        if (!shared || !shared->is_object())
        {
            if (shared)
                Log::Error(Str("asset manifest '", file.string(), "' is not a JSON object"));
            continue;
        }
        const nlohmann::json& doc = *shared;
        for (auto kind = doc.begin(); kind != doc.end(); ++kind)
        {
            if (kind.key() == "comment")
                continue;
            if (!kind.value().is_array())
            {
                Log::Error(Str("asset manifest '", file.string(), "': '", kind.key(), "' is not an array"));
                continue;
            }
            auto& byName = m.entries[kind.key()];
            for (const auto& entry : kind.value())
            {
                if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
                {
                    Log::Error(Str("asset manifest '", file.string(), "': an entry of '", kind.key(),
                                   "' has no name: ", JsonSummary(entry)));
                    continue;
                }
                // A later entry replaces the earlier one whole, without merging fields: if a.json
                // gives "click" a volume and b.json lists "click" without one, the result has no
                // volume.
                byName[entry["name"].get<std::string>()] = entry;
            }
        }
    }
    return m;
}

const nlohmann::json* AssetCatalog::ManifestEntry(std::string_view folder, std::string_view key,
                                                  std::string_view name)
{
    Manifest& m = ManifestOf(folder);
    auto k = m.entries.find(key);
    if (k == m.entries.end())
        return nullptr;
    auto e = k->second.find(name);
    // Points into the cached manifest, so the caller must not free it.
    return e == k->second.end() ? nullptr : &e->second;
}

std::vector<std::string> AssetCatalog::ManifestNames(std::string_view folder, std::string_view key)
{
    std::vector<std::string> out;
    Manifest& m = ManifestOf(folder);
    auto k = m.entries.find(key);
    if (k != m.entries.end())
        for (const auto& [name, entry] : k->second)
            out.push_back(name);
    return out;
}

void AssetCatalog::ReleaseUnused()
{
    // Releasing one asset can free the last hold on another (a material's texture), so repeat.
    bool released = true;
    while (released)
    {
        released = false;
        for (auto& [type, byName] : _assets)
            for (auto it = byName.begin(); it != byName.end();)
            {
                // A count of 1 is the catalogue's own hold. If a texture is visited before the
                // material that holds it, the first pass frees only the material, the second the
                // texture, and a third finds nothing and ends the loop. Null entries, left by
                // failed lookups, go too, so those names are tried again.
                if (!it->second || it->second.use_count() == 1)
                {
                    it = byName.erase(it);
                    released = true;
                }
                else
                    ++it;
            }
    }
}

void AssetCatalog::Unload(const Asset* asset)
{
    // Without this check a null argument would match, and erase, the cached null entries.
    if (!asset)
        return;
    // Searches by address through every kind and name, so an asset cached under several names
    // loses them all.
    for (auto& [type, byName] : _assets)
        for (auto it = byName.begin(); it != byName.end();)
            it = it->second.get() == asset ? byName.erase(it) : std::next(it);
}

size_t AssetCatalog::CachedCount() const
{
    size_t n = 0;
    // Names cached as unknown are counted as well.
    for (const auto& [type, byName] : _assets)
        n += byName.size();
    return n;
}

void AssetCatalog::OnFrameEnd()
{
    if (_releasePending)
    {
        // However many scenes unloaded during the frame, one release serves them all.
        _releasePending = false;
        ReleaseUnused();
    }
}

} // namespace engine
