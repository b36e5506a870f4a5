#pragma once
// Where pictures go. The render state (renderers, materials, textures) lives in the components; the
// output draws it. Image effects and videos draw textures into textures through this interface; the
// null output of headless runs records those draws instead of executing them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

namespace engine
{

class RenderTexture;
class Texture;

// One texture drawn into another (or onto the screen), optionally through a material.
struct BlitCommand
{
    std::shared_ptr<Texture> source;
    std::shared_ptr<RenderTexture> destination; // null: the screen
    std::shared_ptr<Material> material;         // null: a plain copy
    // The material's values at the moment of the draw (later writes do not change the record).
    std::optional<Material> materialState;
    int pass = -1;
    // Tap offsets of a multi-tap draw, in texels of the source.
    std::vector<Vector2> offsets;
};

class RenderOutput
{
public:
    virtual ~RenderOutput() = default;
    virtual void Blit(const BlitCommand& command) = 0;
    // Once per frame, after the cameras and their image effects.
    virtual void EndFrame() {}
};

} // namespace engine
