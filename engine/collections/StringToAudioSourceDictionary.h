#pragma once
// Designer table from string to audio source.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/collections/SerializableDictionary.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/PrimitiveTypes.h"

namespace engine
{

ENGINE_EDITOR_DICTIONARY(StringToAudioSourceDictionary, "Assets.Scripts.SerializeDicitonary.StringToAudioSourceDictionary",
                         std::string, ::engine::Handle<::engine::AudioSource>)

} // namespace engine
