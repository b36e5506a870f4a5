#pragma once
// Designer table from string to number.

#include <string>

#include "engine/collections/SerializableDictionary.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_EDITOR_DICTIONARY(StringToFloatDictionary, "Assets.Scripts.SerializeDicitonary.StringToFloatDictionary",
                         std::string, float)

} // namespace engine
