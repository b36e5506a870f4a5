#pragma once
// The mesh (or skeleton) renderers of one screen (window) with the material that receives each
// loaded texture and the texture's asset path, filled by the designers.

#include <memory>
#include <string>

#include "engine/asset/AssetType.h"
#include "engine/collections/SerializableDictionary.h"
#include "engine/object/Handle.h"
#include "engine/object/HandleType.h"
#include "engine/reflect/Array.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class MeshTextureSaveRef
{
    ENGINE_RECORD(MeshTextureSaveRef)

public:
    engine::Handle<engine::MeshRenderer> MeshRenderer;
    // Its "_MainTex" receives the loaded texture.
    std::shared_ptr<engine::Material> Material;
    std::string Reference;
};

class MeshRendererTextureSave
{
    ENGINE_RECORD(MeshRendererTextureSave)

public:
    engine::Array<std::shared_ptr<MeshTextureSaveRef>> TextureSaveRefs;
};

ENGINE_EDITOR_DICTIONARY(GameObjectToMeshRendererTextureSavesDictionary,
                         "Assets.Scripts.SerializeDicitonary.GameObjectToMeshRendererTextureSavesDictionary",
                         engine::Handle<engine::GameObject>, std::shared_ptr<MeshRendererTextureSave>)
