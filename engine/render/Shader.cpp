/*
 * Builds a shader from its manifest entry: no entry gives null, a missing "supported" counts as
 * true, and the same entry fills the default property values.
 */
#include "engine/render/Shader.h"

#include "engine/asset/AssetCatalog.h"
#include "engine/render/ManifestField.h"

namespace engine
{

std::shared_ptr<Shader> Shader::Find(std::string_view name) { return AssetCatalog::Get().Load<Shader>(name); }

std::shared_ptr<Shader> Shader::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    const nlohmann::json* e = catalog.ManifestEntry("render", "shaders", name);
    if (!e)
        return nullptr;
    auto shader = std::make_shared<Shader>(std::string(name), manifest::Member(*e, "supported", true, Str("shader '", name, "'")));
    shader->_defaults.ReadJson(*e, catalog, Str("shader '", name, "'"));
    return shader;
}

} // namespace engine
