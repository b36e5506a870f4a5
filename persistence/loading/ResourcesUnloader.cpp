/*
 * Walks the active scene's object tree from each root and asks the asset catalog to unload what
 * the components there refer to: sprites, main textures of mesh materials, interface images and
 * sound clips. The components keep their references; nothing is set to null here. UnloadAll works
 * on whichever scene is active at the moment of the call, so the time of the call decides what is
 * let go.
 */
#include "persistence/loading/ResourcesUnloader.h"

#include "core/audio/SoundHelperObject.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/log/Log.h"
#include "engine/object/Instance.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Image.h"

namespace
{

void UnloadObject(engine::AssetCatalog& catalog, const engine::GameObject& object)
{
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>(); renderer && renderer->sprite())
        catalog.Unload(renderer->sprite().get());
    if (auto* mesh = object.GetComponent<engine::MeshRenderer>())
    {
        // The renderer's shared material decides for the whole list: the loop below runs only when
        // that one exists and has a main texture.
        std::shared_ptr<engine::Material> shared = mesh->sharedMaterial();
        if (shared && shared->mainTexture())
            // The shared materials carry the same textures as own copies would, without making copies.
            for (const std::shared_ptr<engine::Material>& material : mesh->sharedMaterials())
                if (material && material->mainTexture())
                    catalog.Unload(material->mainTexture().get());
    }
    if (auto* image = object.GetComponent<engine::Image>(); image && image->sprite())
        catalog.Unload(image->sprite().get());
    // Interface skeletons draw their attachments by picture name and hold no material to unload.
    if (auto* sounds = object.GetComponent<SoundHelperObject>())
        for (const auto& [name, clip] : sounds->StringToAudioClipDictionary)
            catalog.Unload(clip.get());
}

// Handles the parent before its children and does not test whether an object is active.
void UnloadTree(engine::AssetCatalog& catalog, const engine::Transform& transform)
{
    UnloadObject(catalog, *transform.GetGameObject());
    for (const engine::Transform* child : transform.Children())
        UnloadTree(catalog, *child);
}

} // namespace

ENGINE_DEFINE_CLASS(ResourcesUnloader, "ResourcesUnloader") {}

ResourcesUnloader* ResourcesUnloader::Instance() { return engine::Instance<ResourcesUnloader>::Find(); }

void ResourcesUnloader::Awake()
{
    // When an unloader is already registered, this one neither replaces it nor is marked to
    // outlive its scene.
    if (engine::Instance<ResourcesUnloader>::Peek())
        return;
    engine::Instance<ResourcesUnloader>::Register(this);
    GetGameObject()->DontDestroyOnLoad();
}

void ResourcesUnloader::UnloadAll()
{
    engine::Log::Info("trying to unload all resources");
    engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    if (!scene)
        return;
    engine::AssetCatalog& catalog = engine::AssetCatalog::Get();
    for (engine::GameObject* root : scene->RootObjects())
        UnloadTree(catalog, *root->GetTransform());
}
