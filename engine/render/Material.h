#pragma once
// A shader with its parameter values. Materials from content are shared by every renderer that
// names them, so writing one changes all of them (last write wins); Renderer::material() and
// Instantiate make a copy of its own for one object. The manifests of content/render/ list them in
// "materials" arrays:
//
//   {"name": "Glow", "shader": "Sprites/Glow", "floats": {"_Fade": 1}, "colors": {"_Color": [1,1,1,1]},
//    "vectors": {"_Offset": [0,0,0,0]}, "textures": {"_MainTex": "glow"}, "keywords": ["UNDERLAY_ON"]}
//
// Reading a parameter that was never set gives 0 (a float), transparent black, a zero vector or no
// texture.

#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetType.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialProperties.h"

namespace engine
{

class Shader;
class Texture;

class Material : public Asset
{
public:
    static constexpr const char* kAssetKind = "material";
    static constexpr const char* kAssetTypeName = "Engine.Material";

    // A material of `shader` with the shader's default values.
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = {});
    // A run-time copy, named "<name> (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& original);
    // The content material of that name; null with one error line when there is none.
    static std::shared_ptr<Material> Find(std::string_view name);

    const std::shared_ptr<Shader>& shader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    // Set on the material or declared by its shader.
    bool HasProperty(std::string_view name) const;

    // "_Color", "_MainTex" and its offset.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> shaderKeywords() const;

    int renderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    // Takes every parameter and keyword of `other` (the shader stays).
    void CopyPropertiesFromMaterial(const Material& other) { _properties = other._properties; }
    const MaterialProperties& Properties() const { return _properties; }

    static std::shared_ptr<Material> LoadAsset(AssetCatalog& catalog, std::string_view name);

private:
    std::shared_ptr<Shader> _shader;
    MaterialProperties _properties;
    int _renderQueue = -1; // -1: the shader's
};

} // namespace engine
