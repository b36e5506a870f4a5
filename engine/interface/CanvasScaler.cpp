/*
 * Computes the scale factor that Canvas::FitToScreen applies, from the screen size and the
 * serialized settings.
 */
#include "engine/interface/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(CanvasScaler, "Engine.CanvasScaler")
{
    builder.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    builder.Field("referenceResolution", &CanvasScaler::referenceResolution);
    builder.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    builder.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    builder.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

// Constant mode is settled first, so the screen size cannot affect it. The check that follows
// keeps zero, negative, infinite and NaN values out of the divisions and logarithms.
float CanvasScaler::ScaleFor(float width, float height) const
{
    auto usable = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return usable(scaleFactor) ? scaleFactor : 1.0f;
    if (!usable(width) || !usable(height) || !usable(referenceResolution.x) || !usable(referenceResolution.y))
        return 1.0f;
    float byWidthRatio = width / referenceResolution.x, byHeightRatio = height / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(byWidthRatio, byHeightRatio);
    if (screenMatchMode == ScreenMatchMode::Shrink)
        return std::max(byWidthRatio, byHeightRatio);
    // A match that is not finite counts as 0, which means by width.
    float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    float byWidth = std::log2(byWidthRatio);
    float byHeight = std::log2(byHeightRatio);
    // For reference 800 x 600 and screen 1600 x 600 the ratios are 2 and 1, their logarithms 1 and
    // 0; match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

} // namespace engine
