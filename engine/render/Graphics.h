#pragma once
// Drawing one texture into another through the render output: image effects use it.

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine
{

class Material;
class RenderTexture;
class Texture;

class Graphics
{
public:
    // A plain copy of `source` into `destination` (null: the screen).
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination);
    // Draws `source` into `destination` through `material` (pass -1: all its passes); the material
    // gets the source as "_MainTex".
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const std::shared_ptr<Material>& material, int pass = -1);
    // Draws through `material` with the tap offsets (in texels of the source) passed to its shader.
    static void BlitMultiTap(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                             const std::shared_ptr<Material>& material, std::initializer_list<Vector2> offsets);
};

} // namespace engine
