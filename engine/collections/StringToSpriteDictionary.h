#pragma once
// Designer table from string to sprite (by name in scene data).

#include <memory>
#include <string>

#include "engine/asset/AssetType.h"
#include "engine/collections/SerializableDictionary.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Sprite.h"

namespace engine
{

ENGINE_EDITOR_DICTIONARY(StringToSpriteDictionary, "Assets.Scripts.SerializeDicitonary.StringToSpriteDictionary",
                         std::string, std::shared_ptr<::engine::Sprite>)

} // namespace engine
