#pragma once
// Designer table from string to sound clip (by clip name in scene data).

#include <memory>
#include <string>

#include "engine/asset/AssetType.h"
#include "engine/audio/AudioClip.h"
#include "engine/collections/SerializableDictionary.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_EDITOR_DICTIONARY(StringToAudioClipDictionary, "Assets.Scripts.SerializeDicitonary.StringToAudioClipDictionary",
                         std::string, std::shared_ptr<::engine::AudioClip>)

} // namespace engine
