#pragma once
// The running engine's assets by kind and name. An asset kind T (derived from Asset) provides
//
//   static constexpr const char* kAssetKind = "audio clip";              // for log lines
//   static std::shared_ptr<T> LoadAsset(AssetCatalog&, std::string_view); // null when unknown
//
// and the catalogue loads each name once and keeps it. Most kinds read manifests: every .json file
// of one content folder holds arrays of entries with a "name" (ManifestEntry finds one).

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/EngineSystem.h"
#include "engine/log/Log.h"

namespace engine
{

class AssetCatalog : public EngineSystem
{
public:
    explicit AssetCatalog(Engine& engine) : _engine(engine) {}

    // The catalogue of the current engine.
    static AssetCatalog& Get();

    // The asset of that kind and name, loaded on first use; null (without a log line) when unknown.
    template <class T>
    std::shared_ptr<T> Find(std::string_view name)
    {
        auto& byName = _assets[std::type_index(typeid(T))];
        auto it = byName.find(std::string(name));
        if (it != byName.end())
            return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> loaded = T::LoadAsset(*this, name);
        byName.emplace(std::string(name), loaded);
        return loaded;
    }
    // As Find, with one error line when the name is unknown.
    template <class T>
    std::shared_ptr<T> Load(std::string_view name)
    {
        std::shared_ptr<T> a = Find<T>(name);
        if (!a)
            Log::Error(Str("no ", T::kAssetKind, " named '", name, "'"));
        return a;
    }
    // Makes an asset made at run time (or by a test) findable by its name; replaces one of that name.
    template <class T>
    void Add(std::shared_ptr<T> asset)
    {
        if (asset)
            _assets[std::type_index(typeid(T))][asset->Name()] = asset;
    }

    // The entry named `name` in the `key` arrays of the manifests in content folder `folder`
    // (every .json file there, in name order; a later file's entry wins). Null when there is none.
    const nlohmann::json* ManifestEntry(std::string_view folder, std::string_view key, std::string_view name);
    // Every entry name of the `key` arrays in `folder`.
    std::vector<std::string> ManifestNames(std::string_view folder, std::string_view key);
    // A content-relative path made absolute; absolute paths are kept.
    std::string ResolvePath(std::string_view path) const;
    // A data file of its own under the content folder ("sequences/Intro.json"); null json if missing.
    nlohmann::json ReadContentFile(std::string_view relative) const;

    // Forgets the assets that nothing outside the catalogue holds, so the next use reads them afresh
    // (run-time changes to a shared material last while something uses it). Runs after scene unloads.
    void ReleaseUnused();
    // Unloads one asset: the catalogue lets go of it, so it goes once nothing else holds it and the
    // next use of its name reads it afresh. Holders keep the one they have.
    void Unload(const Asset* asset);
    size_t CachedCount() const;

    void OnSceneUnloading(Scene&) override { _releasePending = true; }
    void OnFrameEnd() override;

private:
    struct Manifest
    {
        // key -> name -> entry
        std::map<std::string, std::map<std::string, nlohmann::json, std::less<>>, std::less<>> entries;
    };
    Manifest& ManifestOf(std::string_view folder);

    Engine& _engine;
    std::map<std::type_index, std::map<std::string, std::shared_ptr<Asset>>> _assets;
    std::map<std::string, Manifest, std::less<>> _manifests;
    bool _releasePending = false;
};

} // namespace engine
