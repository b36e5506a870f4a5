/*
 * Registers the vertical layout group, which adds no data fields here.
 */
#include "engine/widgets/VerticalLayoutGroup.h"

#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(VerticalLayoutGroup, "Engine.VerticalLayoutGroup") {}

} // namespace engine
