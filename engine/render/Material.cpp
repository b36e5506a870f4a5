/*
 * Holds the values a shader is drawn with, in maps keyed by property name, plus a set of keywords.
 * A material starts from its shader's defaults, and setters or a manifest entry then write over
 * them. Setters accept names the shader does not know, and getters answer an unknown name with a
 * neutral value instead of an error.
 */
#include "engine/render/Material.h"

#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine
{

Material::Material(std::shared_ptr<Shader> shader, std::string name) : Asset(std::move(name)), _shader(std::move(shader))
{
    if (_shader)
    {
        // Filling in the defaults here lets the getters return them before anything is set.
        _properties = _shader->Defaults();
        if (Name().empty())
            SetName(_shader->Name());
    }
}

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader, std::string name)
{
    return std::make_shared<Material>(std::move(shader), std::move(name));
}

// Goes through the copy constructor, so the original's current values are taken instead of the
// shader's defaults. "Brick" becomes "Brick (Instance)", and a copy of that gets the suffix twice.
std::shared_ptr<Material> Material::Instantiate(const Material& original)
{
    auto copy = std::make_shared<Material>(original);
    copy->SetName(original.Name() + " (Instance)");
    return copy;
}

std::shared_ptr<Material> Material::Find(std::string_view name) { return AssetCatalog::Get().Load<Material>(name); }

float Material::GetFloat(std::string_view name) const
{
    auto it = _properties.floats.find(name);
    return it == _properties.floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) { _properties.floats[std::string(name)] = value; }

// Colours have no map of their own: they are stored as vectors, so SetColor and SetVector on one
// name overwrite each other.
Color Material::GetColor(std::string_view name) const { return GetVector(name).ToColor(); }

void Material::SetColor(std::string_view name, Color value) { SetVector(name, Vector4(value)); }

Vector4 Material::GetVector(std::string_view name) const
{
    auto it = _properties.vectors.find(name);
    return it == _properties.vectors.end() ? Vector4{} : it->second;
}

void Material::SetVector(std::string_view name, Vector4 value) { _properties.vectors[std::string(name)] = value; }

// Null can also mean that the entry exists with just an offset or scale set.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const
{
    auto it = _properties.textures.find(name);
    return it == _properties.textures.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    // Writes one member of the entry, so an offset or scale set earlier survives a change of
    // texture.
    _properties.textures[std::string(name)].texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    auto it = _properties.textures.find(name);
    return it == _properties.textures.end() ? Vector2{0, 0} : it->second.offset;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset)
{
    // Creates the entry when the name is new, so the offset may be set before the texture.
    _properties.textures[std::string(name)].offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view name) const
{
    auto it = _properties.textures.find(name);
    // The neutral scale is 1, not 0, which would shrink the texture coordinates to a single point.
    return it == _properties.textures.end() ? Vector2{1, 1} : it->second.scale;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale)
{
    _properties.textures[std::string(name)].scale = scale;
}

bool Material::HasProperty(std::string_view name) const
{
    // The shader's defaults are asked too, so a property it declares counts even if `_properties`
    // lacks it.
    return _properties.Has(name) || (_shader && _shader->Defaults().Has(name));
}

void Material::EnableKeyword(std::string_view keyword) { _properties.keywords.insert(std::string(keyword)); }

void Material::DisableKeyword(std::string_view keyword)
{
    // Found first and erased by iterator, as the set's erase by key may not take a string_view.
    // Disabling a keyword that is not set does nothing.
    auto it = _properties.keywords.find(keyword);
    if (it != _properties.keywords.end())
        _properties.keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return _properties.keywords.count(keyword) > 0; }

std::vector<std::string> Material::shaderKeywords() const
{
    return {_properties.keywords.begin(), _properties.keywords.end()};
}

// Null means there is no manifest entry; a missing or unknown shader still gives a material,
// without defaults.
std::shared_ptr<Material> Material::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    const nlohmann::json* e = catalog.ManifestEntry("render", "materials", name);
    if (!e)
        return nullptr;
    std::string label = Str("material '", name, "'");
    std::shared_ptr<Shader> shader;
    if (e->contains("shader") && (*e)["shader"].is_string())
    {
        shader = catalog.Find<Shader>((*e)["shader"].get<std::string>());
        if (!shader)
            Log::Error(Str(label, ": no shader named '", (*e)["shader"].get<std::string>(), "'"));
    }
    auto material = std::make_shared<Material>(shader, std::string(name));
    // Must follow construction: the constructor assigns the shader's defaults to `_properties` and
    // would wipe out values read earlier.
    material->_properties.ReadJson(*e, catalog, label);
    // A queue that is absent or not an integer, such as 2.5, is passed over without a log line and
    // the member keeps its initial value.
    if (e->contains("renderQueue") && (*e)["renderQueue"].is_number_integer())
        material->_renderQueue = (*e)["renderQueue"].get<int>();
    return material;
}

} // namespace engine
