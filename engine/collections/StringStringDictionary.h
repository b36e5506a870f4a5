#pragma once
// Designer table from string to string (animation keys to animation names, animations to sounds, scenes to bundles).

#include <string>

#include "engine/collections/SerializableDictionary.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_EDITOR_DICTIONARY(StringStringDictionary, "Assets.Scripts.SerializeDicitonary.StringStringDictionary",
                         std::string, std::string)

} // namespace engine
