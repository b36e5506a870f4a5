/*
 * Binds the outline's colour, offset and alpha switch to scene data; the component stores these
 * settings and draws nothing itself.
 */
#include "engine/widgets/Outline.h"

#include "engine/math/MathTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(Outline, "Engine.Outline")
{
    builder.Field("effectColor", &Outline::_effectColor);
    builder.Field("effectDistance", &Outline::_effectDistance);
    builder.Field("useGraphicAlpha", &Outline::_useGraphicAlpha);
}

} // namespace engine
