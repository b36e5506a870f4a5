/*
 * Reads one data entry into the four containers, section by section: floats, colours, vectors,
 * textures, then keywords. The first four sections go through one shared walker that checks the
 * shape and builds the error label, while small readers convert each value. Every section is
 * optional, and results are written over what the containers already hold without clearing them
 * first, so a second read overlays the earlier one.
 */
#include "engine/render/MaterialProperties.h"

#include <nlohmann/json.hpp>

#include "engine/asset/AssetCatalog.h"
#include "engine/asset/AssetJson.h"
#include "engine/log/JsonSummary.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"

namespace engine
{

void MaterialProperties::ReadJson(const nlohmann::json& entry, AssetCatalog& catalog, std::string_view label)
{
    // A missing section is silently skipped, and one of the wrong type costs one error line and
    // leaves its container as it was. The third argument names the place for messages: label
    // "Glow" and float "_Fade" give "Glow, floats '_Fade'".
    auto each = [&](const char* key, auto&& read) {
        if (!entry.contains(key))
            return;
        const auto& group = entry[key];
        if (!group.is_object())
        {
            Log::Error(Str(label, ": '", key, "' must be an object of named values"));
            return;
        }
        for (auto it = group.begin(); it != group.end(); ++it)
            read(it.key(), it.value(), Str(label, ", ", key, " '", it.key(), "'"));
    };
    each("floats", [&](const std::string& name, const nlohmann::json& v, const std::string& where) {
        floats[name] = asset_json::ReadFloat(v, 0.0f, where);
    });
    each("colors", [&](const std::string& name, const nlohmann::json& v, const std::string& where) {
        vectors[name] = Vector4(asset_json::ReadColor(v, Color::White(), where));
    });
    // Runs after "colors" into the same map, so a name given in both sections ends with its
    // "vectors" value.
    each("vectors", [&](const std::string& name, const nlohmann::json& v, const std::string& where) {
        vectors[name] = asset_json::ReadVector4(v, {}, where);
    });
    each("textures", [&](const std::string& name, const nlohmann::json& v, const std::string& where) {
        TextureSlot slot;
        const nlohmann::json* textureName = &v;
        if (v.is_object())
        {
            if (v.contains("offset"))
                slot.offset = asset_json::ReadVector2(v["offset"], {0, 0}, where);
            if (v.contains("scale"))
                slot.scale = asset_json::ReadVector2(v["scale"], {1, 1}, where);
            // An object without "texture" is accepted without an error; it sets just the offset
            // and scale.
            textureName = v.contains("texture") ? &v["texture"] : nullptr;
        }
        if (textureName && textureName->is_string() && !textureName->get<std::string>().empty())
        {
            slot.texture = catalog.Find<Texture2D>(textureName->get<std::string>());
            if (!slot.texture)
                Log::Error(Str(where, ": no texture named '", textureName->get<std::string>(), "'"));
        }
        // The slot is stored even when no texture was found, so Has() is true for the name and its
        // offset and scale survive.
        textures[name] = slot;
    });
    if (entry.contains("keywords"))
    {
        if (entry["keywords"].is_array())
        {
            // A bad entry is reported and skipped while the rest still count; repeated names
            // collapse in the set.
            for (const auto& k : entry["keywords"])
                if (k.is_string())
                    keywords.insert(k.get<std::string>());
                else
                    Log::Error(Str(label, ": a keyword must be a string, found ", JsonSummary(k)));
        }
        else
            Log::Error(Str(label, ": 'keywords' must be an array of names"));
    }
}

} // namespace engine
