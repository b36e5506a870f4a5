/*
 * Runs as the last step of a camera's image: each frame packs the three adjustments into one
 * shader vector, with the fourth component unused at 0, and draws the source through the effect's
 * material into the destination.
 */
#include "frontend/effects/ColorCorrectionHSL.h"

#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

ENGINE_DEFINE_CLASS(ColorCorrectionHSL, "ColorCorrectionHSL")
{
    builder.Field("HSL", &ColorCorrectionHSL::HSL);
}

void ColorCorrectionHSL::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                       const std::shared_ptr<engine::RenderTexture>& destination)
{
    std::shared_ptr<engine::Material> m = material();
    m->SetVector("_HSL", {HSL.x, HSL.y, HSL.z, 0.0f});
    m->SetTexture("_MainTexture", source);
    engine::Graphics::Blit(source, destination, m);
}
