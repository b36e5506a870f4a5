/*
 * Finds the file behind a texture, sprite or asset name, and which part of it to show. Names lead
 * to sprites or textures, sprites to their texture, and textures to a file that must exist on
 * disk. Answers about files and names, failures included, are remembered to spare repeated
 * lookups.
 */
#include "engine/backend/PictureFiles.h"

#include <filesystem>

#include "engine/asset/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine
{

bool PictureFiles::Exists(const std::string& file)
{
    if (file.empty())
        return false;
    auto it = _exists.find(file);
    if (it == _exists.end())
    {
        std::error_code ec;
        // With the error code, a path that can't be examined counts as missing instead of
        // throwing.
        it = _exists.emplace(file, std::filesystem::is_regular_file(file, ec)).first;
    }
    return it->second;
}

std::optional<Picture> PictureFiles::OfTexture(const Texture* texture, Rect uv)
{
    const auto* t2d = dynamic_cast<const Texture2D*>(texture);
    if (!t2d || !Exists(t2d->File()))
        return std::nullopt;
    return Picture{t2d->File(), uv};
}

std::optional<Picture> PictureFiles::OfSprite(const Sprite* sprite)
{
    if (!sprite || !sprite->texture())
        return std::nullopt;
    const Texture& t = *sprite->texture();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    const Rect& r = sprite->rect();
    // A sprite 64 pixels wide at x 128 in a 512 pixel texture gets x 0.25 and width 0.125. Without
    // usable sizes the whole texture is shown.
    if (t.width() > 0 && t.height() > 0 && r.width > 0.0f && r.height > 0.0f)
        uv = {r.x / t.width(), r.y / t.height(), r.width / t.width(), r.height / t.height()};
    return OfTexture(&t, uv);
}

std::optional<Picture> PictureFiles::OfName(const std::string& name)
{
    // Returns before anything is remembered, so the name is tried again once the engine exists.
    if (name.empty() || !Engine::Exists())
        return std::nullopt;
    auto it = _byName.find(name);
    if (it != _byName.end())
        return it->second;
    AssetCatalog& catalog = AssetCatalog::Get();
    std::optional<Picture> found;
    if (auto sprite = catalog.Find<Sprite>(name))
        found = OfSprite(sprite.get());
    else if (auto texture = catalog.Find<Texture2D>(name))
        found = OfTexture(texture.get());
    _byName.emplace(name, found);
    return found;
}

} // namespace engine
