#pragma once
// Designer table from 2-vector to 2-vector.

#include "engine/collections/SerializableDictionary.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_EDITOR_DICTIONARY(Vector2Vector2Dictionary, "Assets.Scripts.SerializeDicitonary.Vector2Vector2Dictionary",
                         ::engine::Vector2, ::engine::Vector2)

} // namespace engine
