/*
 * Registers the class for reflection; it adds no fields.
 */
#include "engine/widgets/HorizontalLayoutGroup.h"

#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(HorizontalLayoutGroup, "Engine.HorizontalLayoutGroup") {}

} // namespace engine
