/*
 * Binds the child's layout settings to scene data; the component computes nothing and just holds
 * values for layout groups to read.
 */
#include "engine/widgets/LayoutElement.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(LayoutElement, "Engine.LayoutElement")
{
    builder.Field("ignoreLayout", &LayoutElement::_ignoreLayout);
    builder.Field("preferredWidth", &LayoutElement::_preferredWidth);
    builder.Field("preferredHeight", &LayoutElement::_preferredHeight);
}

} // namespace engine
