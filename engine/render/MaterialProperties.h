#pragma once
// Named shader parameters: floats, vectors (colours are vectors too, as shaders see them),
// textures with their offset and scale, and keywords.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine
{

class AssetCatalog;
class Texture;

struct MaterialProperties
{
    struct TextureSlot
    {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };

    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, TextureSlot, std::less<>> textures;
    std::set<std::string, std::less<>> keywords;

    bool Has(std::string_view name) const
    {
        return floats.count(name) || vectors.count(name) || textures.count(name);
    }
    // Reads "floats", "colors", "vectors", "textures" and "keywords" of a data entry; bad values are
    // one error line each, starting with `label`.
    void ReadJson(const nlohmann::json& entry, AssetCatalog& catalog, std::string_view label);
};

} // namespace engine
