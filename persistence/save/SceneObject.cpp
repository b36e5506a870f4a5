/*
 * Registers the saved fields of a scene object with the reflection system, each under the same
 * name as its C++ member.
 */
#include "persistence/save/SceneObject.h"

#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"

ENGINE_DEFINE_CLASS(SceneObject, "SceneObject")
{
    builder.Field("name", &SceneObject::name);
    builder.Field("prefabName", &SceneObject::prefabName);
    builder.Field("id", &SceneObject::id);
    builder.Field("idParent", &SceneObject::idParent);
    builder.Field("active", &SceneObject::active);
    builder.Field("position", &SceneObject::position);
    builder.Field("localPosition", &SceneObject::localPosition);
    builder.Field("localScale", &SceneObject::localScale);
    builder.Field("rotation", &SceneObject::rotation);
    // Registered although it carries no object, so that the record still has its Parent member.
    builder.Field("Parent", &SceneObject::Parent);
    builder.Field("objectComponents", &SceneObject::objectComponents);
}
