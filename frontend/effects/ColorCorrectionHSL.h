#pragma once
// A camera image effect that hands hue, saturation and lightness adjustments to its shader.

#include "engine/math/Vector3.h"
#include "engine/render/ImageEffectBase.h"

class ColorCorrectionHSL : public engine::ImageEffectBase
{
    ENGINE_CLASS(ColorCorrectionHSL, engine::ImageEffectBase)

public:
    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;

    // Hue, saturation, lightness.
    engine::Vector3 HSL;
};
