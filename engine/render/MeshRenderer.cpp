/*
 * Defines the class's reflection entry, which adds no fields or methods.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/ClassBuilder.h"

namespace engine
{

ENGINE_DEFINE_CLASS(MeshRenderer, "Engine.MeshRenderer") {}

} // namespace engine
