/*
 * Registers the placeholder class with reflection, exposing the stream's class name as its field.
 */
#include "engine/serialization/NrbfUnknownClass.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_DEFINE_CLASS(NrbfUnknownClass, "Engine.NrbfUnknownClass") { builder.Field("ClassName", &NrbfUnknownClass::ClassName); }

} // namespace engine
