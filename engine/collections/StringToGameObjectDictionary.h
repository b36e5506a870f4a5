#pragma once
// Designer table from string to scene object.

#include <string>

#include "engine/collections/SerializableDictionary.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_EDITOR_DICTIONARY(StringToGameObjectDictionary, "Assets.Scripts.SerializeDicitonary.StringToGameObjectDictionary",
                         std::string, ::engine::Handle<::engine::GameObject>)

} // namespace engine
