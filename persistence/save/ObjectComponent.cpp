/*
 * Registers the record's three members with the engine's reflection, each under the name given
 * here as a string.
 */
#include "persistence/save/ObjectComponent.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(ObjectComponent, "ObjectComponent")
{
    builder.Field("componentName", &ObjectComponent::componentName);
    builder.Field("active", &ObjectComponent::active);
    builder.Field("fields", &ObjectComponent::fields);
}
