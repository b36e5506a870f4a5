#pragma once
// Designer table from 32-bit integer to string.

#include <cstdint>
#include <string>

#include "engine/collections/SerializableDictionary.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_EDITOR_DICTIONARY(IntToStringDictionary, "Assets.Scripts.SerializeDicitonary.IntToStringDictionary",
                         int32_t, std::string)

} // namespace engine
