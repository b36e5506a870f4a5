/*
 * Binds the names of the four fields a sprite renderer adds to their members, so scene data can
 * fill them without the setters.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(SpriteRenderer, "Engine.SpriteRenderer")
{
    builder.Field("sprite", &SpriteRenderer::_sprite);
    builder.Field("color", &SpriteRenderer::_color);
    builder.Field("flipX", &SpriteRenderer::_flipX);
    builder.Field("flipY", &SpriteRenderer::_flipY);
}

} // namespace engine
