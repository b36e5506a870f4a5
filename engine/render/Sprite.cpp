/*
 * Makes sprites in two ways: from values given in code, or from a manifest entry that LoadAsset
 * reads. A bad pixel scale or border in an entry is logged and replaced, and an entry whose
 * texture is not found still yields a sprite. The pixels per unit stay above zero on both paths.
 */
#include "engine/render/Sprite.h"

#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/asset/AssetJson.h"
#include "engine/render/ManifestField.h"
#include "engine/render/Texture2D.h"

namespace engine
{

// Anything not above 0 becomes 100, since size() divides by this value: 128 x 256 pixels at 100
// give 1.28 x 2.56 world units.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : Asset(std::move(name)), _texture(std::move(texture)), _rect(rect), _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f)
{
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string name)
{
    // Must run before the texture is moved away in the call below.
    if (name.empty() && texture)
        name = texture->Name();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Find(std::string_view name) { return AssetCatalog::Get().Load<Sprite>(name); }

std::shared_ptr<Sprite> Sprite::LoadAsset(AssetCatalog& catalog, std::string_view name)
{
    const nlohmann::json* e = catalog.ManifestEntry("render", "sprites", name);
    if (!e)
        return nullptr;
    std::string label = Str("sprite '", name, "'");
    std::string textureName = manifest::Member(*e, "texture", std::string(name), label);
    std::shared_ptr<Texture> texture = catalog.Find<Texture2D>(textureName);
    if (!texture)
        Log::Error(Str(label, ": no texture named '", textureName, "'"));
    // Without a texture the rectangle is 100 x 100; either way it is also the fallback handed to
    // ReadRect.
    Rect rect(0, 0, texture ? static_cast<float>(texture->width()) : 100.0f,
              texture ? static_cast<float>(texture->height()) : 100.0f);
    if (e->contains("rect"))
        rect = asset_json::ReadRect((*e)["rect"], rect, label);
    Vector2 pivot = e->contains("pivot") ? asset_json::ReadVector2((*e)["pivot"], {0.5f, 0.5f}, label)
                                         : Vector2{0.5f, 0.5f};
    float ppu = manifest::Member(*e, "pixelsPerUnit", 100.0f, label);
    if (ppu <= 0.0f)
    {
        Log::Error(Str(label, ": pixelsPerUnit must be above 0; using 100"));
        ppu = 100.0f;
    }
    auto sprite = std::make_shared<Sprite>(std::string(name), std::move(texture), rect, pivot, ppu);
    if (e->contains("border"))
    {
        Vector4 b = asset_json::ReadVector4((*e)["border"], {0.0f, 0.0f, 0.0f, 0.0f}, label);
        // One negative side drops all four: [-1, 4, 4, 4] becomes no border.
        if (b.x < 0.0f || b.y < 0.0f || b.z < 0.0f || b.w < 0.0f)
        {
            Log::Error(Str(label, ": a border cannot be negative; using none"));
            b = {0.0f, 0.0f, 0.0f, 0.0f};
        }
        sprite->SetBorder(b);
    }
    return sprite;
}

} // namespace engine
