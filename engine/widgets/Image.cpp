/*
 * Sizes an image's rectangle to its sprite, or fits the sprite's proportions into the rectangle it
 * has. Both calculations use activeSprite(), so an override sprite decides the result while it is
 * set.
 */
#include "engine/widgets/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/asset/AssetType.h"
#include "engine/interface/RectTransform.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Image, "Engine.Image")
{
    builder.Field("sprite", &Image::_sprite);
    builder.Field("type", &Image::_type);
    builder.Field("fillMethod", &Image::_fillMethod);
    builder.Field("fillAmount", &Image::_fillAmount);
    builder.Field("fillOrigin", &Image::_fillOrigin);
    builder.Field("fillClockwise", &Image::_fillClockwise);
    builder.Field("preserveAspect", &Image::_preserveAspect);
}

void Image::SetFillAmount(float amount)
{
    // NaN is tested first because clamp's comparisons are all false for it and would let it
    // through.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

namespace
{
// Interface units per sprite pixel: a sprite of 100 pixels per unit draws one pixel per unit.
const float kReferencePixelsPerUnit = 100.0f;
} // namespace

void Image::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    const std::shared_ptr<Sprite>& sprite = activeSprite();
    if (!sprite || !rt)
        return;
    // A sprite 200 pixels wide at 50 pixels per unit gets scale 2 and becomes 400 units wide.
    float scale = kReferencePixelsPerUnit / sprite->pixelsPerUnit();
    Vector2 size{sprite->rect().width * scale, sprite->rect().height * scale};
    // Native size is the rectangle's whole size: stretched anchors make it a size delta of 0.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = size;
}

Rect Image::DrawnRect() const
{
    Rect r = LocalRect();
    const std::shared_ptr<Sprite>& sprite = activeSprite();
    // Zero heights would divide by zero in the aspects below, so the full rectangle is returned.
    if (!_preserveAspect || !sprite || sprite->rect().height <= 0.0f || r.height <= 0.0f)
        return r;
    float spriteAspect = sprite->rect().width / sprite->rect().height;
    float rectAspect = r.width / r.height;
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    if (spriteAspect > rectAspect)
    {
        // The sprite is relatively wider, so width is kept and height shrinks: a 2:1 sprite in a
        // 100 x 100 rectangle is 50 high, and a pivot of 0.5 moves y up by 25.
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    else
    {
        // Here height is kept and the spare width is split by the pivot.
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

} // namespace engine
