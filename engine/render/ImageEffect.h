#pragma once
// A camera image effect: after its camera has drawn a frame, the render step hands the picture over
// as `source` and the effect must fill `destination` (null: the screen), normally by drawing the
// source through a material (Graphics::Blit). A component becomes one by also deriving from this;
// the effects of a camera's object run in component order, each one's output the next one's source.

#include <memory>

namespace engine
{

class RenderTexture;

class ImageEffect
{
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<RenderTexture>& destination) = 0;
};

} // namespace engine
