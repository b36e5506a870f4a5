/*
 * Checks that unloading lets go of the catalog assets that objects of the active scene show, while
 * the objects themselves keep what they hold. A test creates its scene first, then places objects
 * in it through a helper that reads the shared scene pointer. Whether an asset was let go is seen
 * by asking the catalog for the same name again: a different pointer means it was, the same
 * pointer means it stayed. The other test settles which of two unloaders becomes the instance and
 * where each one's object ends up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/audio/SoundHelperObject.h"
#include "engine/asset/AssetCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgets/Image.h"
#include "persistence/loading/ResourcesUnloader.h"
#include "tests/support/EngineTest.h"

using engine::AssetCatalog;

namespace
{

class ResourcesUnloaderTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string content = testing_support::TempDir("content");
        // The name "wall" has a texture but no sprite, since it is shown through a material;
        // "spare" can be loaded like the others but is put on no object.
        testing_support::WriteFile(content + "/render/pictures.json", R"({
          "textures": [{"name": "picture", "width": 4, "height": 4}, {"name": "icon", "width": 4, "height": 4},
                       {"name": "wall", "width": 4, "height": 4}, {"name": "spare", "width": 4, "height": 4}],
          "sprites": [{"name": "picture"}, {"name": "icon"}, {"name": "spare"}]})");
        testing_support::WriteFile(content + "/audio/clips.json", R"({"clips": [{"name": "hum", "length": 0.1}]})");
        UseContent(content);
    }

    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr)
    {
        engine::GameObject* o = engine::GameObject::Create(name, _scene);
        if (parent)
            o->GetTransform()->SetParent(parent->GetTransform());
        return o;
    }

    // Null until a test creates its scene; Make passes it on, so the scene has to be created
    // before the first Make call.
    engine::Scene* _scene = nullptr;
};

TEST_F(ResourcesUnloaderTest, UnloadsWhatTheActiveScenesObjectsShowInactiveOnesToo)
{
    _scene = engine::SceneManager::Get().CreateScene("Loader");
    AssetCatalog& catalog = AssetCatalog::Get();
    auto picture = catalog.Find<engine::Sprite>("picture");
    auto icon = catalog.Find<engine::Sprite>("icon");
    auto wall = catalog.Find<engine::Texture2D>("wall");
    auto hum = catalog.Find<engine::AudioClip>("hum");
    auto spare = catalog.Find<engine::Sprite>("spare");
    // Guards the comparisons at the end: had the lookup of spare failed, null would equal null
    // there and the check would pass without proving anything.
    ASSERT_TRUE(picture && icon && wall && hum && spare);

    engine::GameObject* root = Make("Picture");
    root->AddComponent<engine::SpriteRenderer>()->SetSprite(picture);
    engine::GameObject* hidden = Make("Hidden", root);
    hidden->SetActive(false);
    // This object is active itself and hidden only through its parent, so the walk has to go on
    // below an inactive object to reach it.
    engine::GameObject* deeper = Make("Icon", hidden);
    deeper->AddComponent<engine::Image>()->SetSprite(icon);
    // The texture is two steps away from the scene object: the renderer holds the material, and
    // the material holds the texture.
    auto material = engine::Material::Create(nullptr, "WallMaterial");
    material->SetMainTexture(wall);
    Make("Wall")->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    engine::GameObject* sounds = Make("Sounds");
    sounds->SetActive(false);
    sounds->AddComponent<SoundHelperObject>()->StringToAudioClipDictionary.Set("hum", hum);

    auto* unloader = Make("Unloader")->AddComponent<ResourcesUnloader>();
    // The instance is set as soon as the component is added; no engine step is needed before it
    // can be used.
    ASSERT_EQ(ResourcesUnloader::Instance(), unloader);
    unloader->UnloadAll();

    EXPECT_TRUE(Logs().Contains("trying to unload all resources"));
    EXPECT_NE(catalog.Find<engine::Sprite>("picture"), picture);
    EXPECT_NE(catalog.Find<engine::Sprite>("icon"), icon) << "inactive descendants are visited too";
    EXPECT_NE(catalog.Find<engine::Texture2D>("wall"), wall);
    EXPECT_NE(catalog.Find<engine::AudioClip>("hum"), hum);
    EXPECT_EQ(catalog.Find<engine::Sprite>("spare"), spare) << "what nothing in the scene shows stays";
    // Only the catalog's link is cut. The renderer still has the old sprite, which by now is a
    // different object from the one the catalog returns for that name.
    EXPECT_EQ(root->GetComponent<engine::SpriteRenderer>()->sprite(), picture) << "holders keep their picture";
}

TEST_F(ResourcesUnloaderTest, TheFirstUnloaderIsKeptALaterOneIsNotTaken)
{
    _scene = engine::SceneManager::Get().CreateScene("Startup");
    auto* first = Make("First")->AddComponent<ResourcesUnloader>();
    auto* second = Make("Second")->AddComponent<ResourcesUnloader>();
    EXPECT_EQ(ResourcesUnloader::Instance(), first);
    // Becoming the instance moves the object out of the scene it was created in and into the kept
    // scene; the second unloader's object stays where it was made.
    EXPECT_EQ(first->GetGameObject()->GetScene(), engine::SceneManager::Get().KeptScene());
    EXPECT_EQ(second->GetGameObject()->GetScene(), _scene);
}

} // namespace
