#pragma once
// Draws a sprite in the world, tinted by a colour, optionally mirrored.
// Scene data fields (besides the renderer's): "sprite" (name), "color", "flipX", "flipY".

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine
{

class SpriteRenderer : public Renderer
{
    ENGINE_CLASS(SpriteRenderer, Renderer)

public:
    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    // The sprite's size in world units (before the transform's scale); zero without a sprite.
    Vector2 size() const { return _sprite ? _sprite->size() : Vector2{}; }

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace engine
