/*
 * Works out a graphic's drawn colour and local rectangle afresh on each call, so nothing derived
 * is stored that could go stale.
 */
#include "engine/widgets/Graphic.h"

#include "engine/asset/AssetType.h"
#include "engine/interface/RectTransform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/widgets/CanvasGroup.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Graphic, "Engine.Graphic")
{
    builder.Field("color", &Graphic::_color);
    builder.Field("material", &Graphic::_material);
}

Color Graphic::EffectiveColor() const
{
    Color c = _color * _tint;
    // Group alpha scales opacity only; red, green and blue stay as the tint left them.
    c.a *= CanvasGroup::GroupAlpha(GetGameObject());
    return c;
}

Rect Graphic::LocalRect() const
{
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

} // namespace engine
