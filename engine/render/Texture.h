#pragma once
// An image of a given size: loaded from content (Texture2D) or drawn into at run time (RenderTexture).

#include <string>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetType.h"

namespace engine
{

class Texture : public Asset
{
public:
    static constexpr const char* kAssetKind = "texture";
    static constexpr const char* kAssetTypeName = "Engine.Texture";

    Texture(std::string name, int width, int height) : Asset(std::move(name)), _width(width), _height(height) {}

    int width() const { return _width; }
    int height() const { return _height; }

    // Textures by name are the content textures (Texture2D).
    static std::shared_ptr<Texture> LoadAsset(AssetCatalog& catalog, std::string_view name);

protected:
    int _width;
    int _height;
};

} // namespace engine
