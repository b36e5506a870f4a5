#pragma once
// A picture from content. The manifests of content/render/ list them in "textures" arrays:
//
//   {"name": "bg_01", "width": 1920, "height": 1080, "file": "render/bg_01.png"}
//
// Without a width and height the size is read from the PNG file's header.

#include "engine/render/Texture.h"

namespace engine
{

class Texture2D : public Texture
{
public:
    static constexpr const char* kAssetKind = "texture";
    static constexpr const char* kAssetTypeName = "Engine.Texture2D";

    Texture2D(std::string name, int width, int height, std::string file = {})
        : Texture(std::move(name), width, height), _file(std::move(file))
    {
    }
    // The content texture of that name; null with one error line when there is none.
    static std::shared_ptr<Texture2D> Find(std::string_view name);

    const std::string& File() const { return _file; }

    static std::shared_ptr<Texture2D> LoadAsset(AssetCatalog& catalog, std::string_view name);

private:
    std::string _file;
};

} // namespace engine
