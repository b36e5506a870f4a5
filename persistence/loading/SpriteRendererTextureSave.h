#pragma once
// The sprite renderers of one screen (window) with the asset path of the sprite each one shows,
// filled by the designers; the texture streamer loads and clears them per window.

#include <memory>
#include <string>

#include "engine/collections/SerializableDictionary.h"
#include "engine/object/Handle.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"

class TextureSaveRef
{
    ENGINE_RECORD(TextureSaveRef)

public:
    engine::Handle<engine::SpriteRenderer> SpriteRenderer;
    std::string Reference;
};

class SpriteRendererTextureSave
{
    ENGINE_RECORD(SpriteRendererTextureSave)

public:
    engine::Array<std::shared_ptr<TextureSaveRef>> TextureSaveRefs;
};

ENGINE_EDITOR_DICTIONARY(GameObjectToSpriteRendererTextureSavesDictionary,
                         "Assets.Scripts.SerializeDicitonary.GameObjectToSpriteRendererTextureSavesDictionary",
                         engine::Handle<engine::GameObject>, std::shared_ptr<SpriteRendererTextureSave>)
