#pragma once
// One content bundle: a named group of the game's assets (pictures, textures, clips) addressed by
// their paths inside the bundle, plus the names of the scenes it carries. The content delivery
// hands bundles out (ContentDelivery.h); a bundle is described by "bundles/<name>.json" under the
// content folder:
//
//   {"scenes": ["Location_1"],
//    "assets": {"assets/location1/window1.png": "location1_window1", ...}}
//
// where each path names the catalogue asset (AssetCatalog.h) of that name. Asynchronous asset loads
// complete at the start of the next frame. Once unloaded, a bundle gives no more assets.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/event/Event.h"

namespace engine
{

// A pending asynchronous load from a bundle; polled (Done) or awaited (Completed).
class BundleAssetRequest
{
public:
    bool Done() const { return _done; }
    // The asset once done; null when the bundle has no such asset of the asked kind.
    const std::shared_ptr<Asset>& GetAsset() const { return _asset; }
    template <class T>
    std::shared_ptr<T> As() const
    {
        return std::dynamic_pointer_cast<T>(_asset);
    }
    Event<BundleAssetRequest&> Completed;

    // ---- the bundle's use ----
    void Finish(std::shared_ptr<Asset> asset);

private:
    bool _done = false;
    std::shared_ptr<Asset> _asset;
};

class ContentBundle : public std::enable_shared_from_this<ContentBundle>
{
public:
    ContentBundle(std::string name, std::vector<std::string> scenes, std::map<std::string, std::string> assets)
        : _name(std::move(name)), _scenes(std::move(scenes)), _assets(std::move(assets))
    {
    }

    // The name the bundle gives itself.
    const std::string& Name() const { return _name; }
    const std::vector<std::string>& ScenePaths() const { return _scenes; }
    std::vector<std::string> AssetPaths() const;
    bool Contains(std::string_view path) const { return _assets.find(std::string(path)) != _assets.end(); }
    bool IsUnloaded() const { return _unloaded; }

    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view path)
    {
        const std::string* catalogName = CatalogName(path);
        if (!catalogName)
            return nullptr;
        std::shared_ptr<T> asset = AssetCatalog::Get().Find<T>(*catalogName);
        if (asset)
            _loaded.push_back(asset);
        return asset;
    }
    template <class T>
    std::shared_ptr<BundleAssetRequest> LoadAssetAsync(std::string_view path)
    {
        auto request = std::make_shared<BundleAssetRequest>();
        PostLoad(request, [self = shared_from_this(), p = std::string(path)]() -> std::shared_ptr<Asset> {
            return self->LoadAsset<T>(p);
        });
        return request;
    }

    // Unloads the bundle; with `unloadLoadedAssets` it also lets go of every asset it handed out,
    // so the catalogue can release those that nothing else holds.
    void Unload(bool unloadLoadedAssets);

private:
    // The catalogue name of an asset path; null (with one line) when unloaded or absent.
    const std::string* CatalogName(std::string_view path) const;
    void PostLoad(const std::shared_ptr<BundleAssetRequest>& request, std::function<std::shared_ptr<Asset>()> load);

    std::string _name;
    std::vector<std::string> _scenes;
    std::map<std::string, std::string> _assets;
    std::vector<std::shared_ptr<Asset>> _loaded;
    bool _unloaded = false;
};

} // namespace engine
