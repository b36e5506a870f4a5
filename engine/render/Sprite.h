#pragma once
// A picture cut from a texture: its rectangle in pixels, pivot (0..1 of the rectangle) and pixels
// per world unit. The manifests of content/render/ list them in "sprites" arrays:
//
//   {"name": "lamp_on", "texture": "lamps", "rect": [0, 0, 128, 256], "pivot": [0.5, 0], "pixelsPerUnit": 100}
//
// Without "texture" the texture of the sprite's own name is used; without "rect", the whole texture.
// "border": [left, bottom, right, top] in pixels marks the edges that a sliced interface image keeps
// unstretched (none by default).

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine
{

class Sprite : public Asset
{
public:
    static constexpr const char* kAssetKind = "sprite";
    static constexpr const char* kAssetTypeName = "Engine.Sprite";

    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, std::string name = {});
    // The content sprite of that name; null with one error line when there is none.
    static std::shared_ptr<Sprite> Find(std::string_view name);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // Pixels of the texture.
    const Rect& rect() const { return _rect; }
    // Normalised within the rectangle; (0.5, 0.5) is the centre.
    Vector2 pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Pixels kept at the left, bottom, right and top edges by sliced drawing (x, y, z, w).
    Vector4 border() const { return _border; }
    void SetBorder(Vector4 border) { _border = border; }
    // Size in world units.
    Vector2 size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }

    static std::shared_ptr<Sprite> LoadAsset(AssetCatalog& catalog, std::string_view name);

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    Vector4 _border{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine
