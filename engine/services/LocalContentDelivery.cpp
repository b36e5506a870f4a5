/*
 * Serves bundles from JSON files in the content folder. RequestBundle has Deliver check the name,
 * read the file and build the bundle during the call, then posts the finished answer to
 * PlatformServices, which runs the callback on the next frame. Refused names and unusable files
 * travel as a status in that answer.
 */
#include "engine/services/LocalContentDelivery.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/PlatformServices.h"

namespace engine
{

LocalContentDelivery& LocalContentDelivery::Get() { return PlatformServices::Get().Delivery(); }

bool LocalContentDelivery::IsValidBundleName(std::string_view name)
{
    if (name.empty() || name.size() > 100 || name.front() == '.')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return true;
}

void LocalContentDelivery::RequestBundle(const std::string& name, Done done)
{
    // Requests that end as Unavailable or Failed are counted as well.
    ++_requests;
    BundleDelivery delivery = Deliver(name);
    // The answer is captured by value, so its shared_ptr keeps the bundle alive until the callback
    // has run.
    _services.Post([delivery, done = std::move(done)] {
        if (done)
            done(delivery);
    });
}

BundleDelivery LocalContentDelivery::Deliver(const std::string& name) const
{
    BundleDelivery out;
    if (!IsValidBundleName(name))
    {
        out.status = BundleDeliveryStatus::Unavailable;
        return out;
    }
    std::string path = Engine::Current().ContentPath("bundles/" + name + ".json");
    std::error_code ec;
    // With the error_code overload a failed lookup returns false instead of throwing, so it too
    // ends as Unavailable.
    if (!std::filesystem::is_regular_file(path, ec))
    {
        out.status = BundleDeliveryStatus::Unavailable;
        return out;
    }
    nlohmann::json doc = SceneLoader::ReadFile(path);
    if (!doc.is_object())
    {
        Log::Error(Str("bundle file '", path, "' is not a bundle description"));
        out.status = BundleDeliveryStatus::Failed;
        return out;
    }
    std::vector<std::string> scenes;
    // A missing or wrongly typed list leaves scenes empty and the bundle still loads; entries that
    // are not strings are dropped without a log line.
    if (auto it = doc.find("scenes"); it != doc.end() && it->is_array())
        for (const auto& s : *it)
            if (s.is_string())
                scenes.push_back(s.get<std::string>());
    std::map<std::string, std::string> assets;
    if (auto it = doc.find("assets"); it != doc.end() && it->is_object())
        for (const auto& [assetPath, catalogName] : it->items())
        {
            if (catalogName.is_string())
                assets[assetPath] = catalogName.get<std::string>();
            else
                Log::Error(Str("bundle file '", path, "': asset '", assetPath, "' names no catalogue asset; skipped"));
        }
    out.status = BundleDeliveryStatus::Loaded;
    out.bundle = std::make_shared<ContentBundle>(name, std::move(scenes), std::move(assets));
    return out;
}

} // namespace engine
