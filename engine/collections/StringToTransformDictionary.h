/*
 * Declares a table whose values are handles, so a key can be present while the transform its
 * handle refers to is already gone.
 */
#pragma once
// Designer table from string to transform.

#include <string>

#include "engine/collections/SerializableDictionary.h"
#include "engine/object/HandleType.h"
#include "engine/object/Transform.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_EDITOR_DICTIONARY(StringToTransformDictionary, "Assets.Scripts.SerializeDicitonary.StringToTransformDictionary",
                         std::string, ::engine::Handle<::engine::Transform>)

} // namespace engine
