/*
 * Turns asset paths into catalogue names and carries asynchronous loads from posting to
 * completion. The path is looked up when the posted work runs, so a request whose bundle was
 * unloaded meanwhile still finishes, with a null asset.
 */
#include "engine/services/ContentBundle.h"

#include "engine/log/Log.h"
#include "engine/services/PlatformServices.h"

namespace engine
{

void BundleAssetRequest::Finish(std::shared_ptr<Asset> asset)
{
    // Asset and flag are set before the event, so listeners see a finished request.
    _asset = std::move(asset);
    _done = true;
    Completed.Invoke(*this);
}

std::vector<std::string> ContentBundle::AssetPaths() const
{
    std::vector<std::string> out;
    out.reserve(_assets.size());
    for (const auto& [path, name] : _assets)
        out.push_back(path);
    return out;
}

const std::string* ContentBundle::CatalogName(std::string_view path) const
{
    if (_unloaded)
    {
        Log::Error(Str("bundle '", _name, "' is unloaded; '", path, "' cannot be loaded from it"));
        return nullptr;
    }
    auto it = _assets.find(std::string(path));
    if (it == _assets.end())
    {
        Log::Error(Str("bundle '", _name, "' holds no asset '", path, "'"));
        return nullptr;
    }
    // Points into the map, which unloading leaves untouched.
    return &it->second;
}

void ContentBundle::PostLoad(const std::shared_ptr<BundleAssetRequest>& request,
                             std::function<std::shared_ptr<Asset>()> load)
{
    PlatformServices::Get().Post([request, load = std::move(load)] { request->Finish(load()); });
}

void ContentBundle::Unload(bool unloadLoadedAssets)
{
    _unloaded = true;
    // Without this the bundle keeps its loaded assets alive.
    if (unloadLoadedAssets)
        _loaded.clear();
}

} // namespace engine
