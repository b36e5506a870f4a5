/*
 * Registers the texture and its shown part, and can size the rectangle to that part in pixels.
 */
#include "engine/widgets/RawImage.h"

#include <cmath>

#include "engine/asset/AssetType.h"
#include "engine/interface/RectTransform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(RawImage, "Engine.RawImage")
{
    builder.Field("texture", &RawImage::_texture);
    builder.Field("uvRect", &RawImage::_uvRect);
}

void RawImage::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!_texture || !rt)
        return;
    // With the anchors together, sizeDelta is the full size; a 256-pixel width shown by half
    // becomes 128.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {std::round(_texture->width() * _uvRect.width), std::round(_texture->height() * _uvRect.height)};
}

} // namespace engine
