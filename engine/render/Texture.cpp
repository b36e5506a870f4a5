/*
 * Looks up content textures by name and settles their size; no pixels are read here. LoadAsset
 * takes the manifest entry, resolves its file path, then uses the entry's numeric width and height
 * or, failing those, the PNG header. A size that is still not positive becomes 1 x 1 with an error
 * line, so a listed texture always loads.
 */
#include "engine/render/Texture.h"

#include <fstream>

#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"

namespace engine
{

namespace
{
// Width and height from a PNG file's header chunk; false when the file is no PNG.
bool ReadPngSize(const std::string& path, int& width, int& height)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24];
    // A missing file, or one shorter than the 24 bytes needed, fails here and leaves width and
    // height untouched.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (header[i] != kSignature[i])
            return false;
    // PNG stores numbers with the high byte first: bytes 00 00 07 80 give 0x780 = 1920.
    auto be32 = [&](int at) {
        return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
    };
    // The signature takes 8 bytes and the chunk's length and type 8 more, so width starts at 16
    // and height at 20.
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}
} // namespace

std::shared_ptr<Texture> Texture::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    return catalog.Find<Texture2D>(name);
}

std::shared_ptr<Texture2D> Texture2D::Find(std::string_view name) { return AssetCatalog::Get().Load<Texture2D>(name); }

std::shared_ptr<Texture2D> Texture2D::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    const nlohmann::json* e = catalog.ManifestEntry("render", "textures", name);
    if (!e)
        return nullptr;
    std::string file;
    if (e->contains("file") && (*e)["file"].is_string())
        file = catalog.ResolvePath((*e)["file"].get<std::string>());
    int width = 0;
    int height = 0;
    // Both values must be numbers; if only one is given, it is ignored and the header decides.
    if (e->contains("width") && e->contains("height") && (*e)["width"].is_number() && (*e)["height"].is_number())
    {
        width = (*e)["width"].get<int>();
        height = (*e)["height"].get<int>();
    }
    else if (!file.empty())
        ReadPngSize(file, width, height);
    // A width or height of 0 in the manifest also ends here, since the header is read only when
    // the entry lacks usable numbers.
    if (width <= 0 || height <= 0)
    {
        Log::Error(Str("texture '", name, "' has no valid size; using 1 x 1"));
        width = height = 1;
    }
    return std::make_shared<Texture2D>(std::string(name), width, height, std::move(file));
}

} // namespace engine
