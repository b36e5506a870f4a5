/*
 * Drives the component that fills a location's windows with pictures from a sprites bundle and
 * empties them again. A test usually lets the bundle arrive first, then opens a generated scene,
 * which makes the optimizer available, and steps the engine until its Loaded flag is set. Results
 * are read from the scene's sprite renderers and from the main textures of the catalog's
 * materials. The cases cover a fresh start, a start window without work, a restore that picks its
 * own window, unloading and destruction, a location without a bundle, and the copying of
 * materials.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/asset/AssetCatalog.h"
#include "engine/object/GameObject.h"
#include "engine/object/Instance.h"
#include "engine/scene/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "persistence/loading/TexturesMemoryOptimizer.h"
#include "persistence/save/SaveLoadMenu.h"
#include "persistence/save/SaveServices.h"
#include "persistence/services/GamesServiceHelper.h"
#include "tests/persistence/loading/LoadingFixture.h"

using engine::GameObject;

namespace
{

// Window1 (the start window unless told otherwise): two bundle sprites, one picture from the
// resource folder, and two textures, one of them not in the bundle; Window2: one sprite; Window3:
// no entry; Window4: resource-folder pictures only. The skeleton wall lies outside the windows.
std::string LocationScene(const std::string& startWindow)
{
    // Keys and values are parallel lists: the first entry of "values" belongs to W1, the second to
    // W2, the third to W4. The "ref" strings name the "id" of an object in this scene, so an id
    // changed above must be changed below as well. The start window is spliced in between two raw
    // string pieces.
    return R"({"objects": [
  {"id": "W1", "name": "Window1", "active": false, "children": [
    {"id": "A", "name": "A", "components": [{"type": "Engine.SpriteRenderer"}]},
    {"id": "B", "name": "B", "components": [{"type": "Engine.SpriteRenderer"}]},
    {"id": "R", "name": "R", "components": [{"type": "Engine.SpriteRenderer", "fields": {"sprite": "kept"}}]},
    {"id": "Sign", "name": "Sign", "components": [{"type": "Engine.MeshRenderer", "fields": {"materials": ["SignMat"]}}]}]},
  {"id": "W2", "name": "Window2", "active": false, "children": [
    {"id": "C", "name": "C", "components": [{"type": "Engine.SpriteRenderer"}]}]},
  {"id": "W3", "name": "Window3", "active": false},
  {"id": "W4", "name": "Window4", "active": false, "children": [
    {"id": "D", "name": "D", "components": [{"type": "Engine.SpriteRenderer", "fields": {"sprite": "kept"}}]}]},
  {"id": "Wall", "name": "Wall", "components": [
    {"type": "Engine.MeshRenderer", "fields": {"materials": ["WallMat"]}},
    {"type": "Engine.SkeletonAnimation", "fields": {"SkeletonData": "rig"}}]},
  {"name": "Optimizer", "components": [{"type": "TexturesMemoryOptimizer", "fields": {
    "ToEnableIfNotSave": {"ref": ")" + startWindow + R"("},
    "SpriteRenderSaves": {"keys": [{"ref": "W1"}, {"ref": "W2"}, {"ref": "W4"}], "values": [
      {"TextureSaveRefs": [{"SpriteRenderer": {"ref": "A"}, "Reference": "assets/loc/a.png"},
                           {"SpriteRenderer": {"ref": "B"}, "Reference": "assets/loc/b.png"},
                           {"SpriteRenderer": {"ref": "R"}, "Reference": "Assets/Resources/kept.png"}]},
      {"TextureSaveRefs": [{"SpriteRenderer": {"ref": "C"}, "Reference": "assets/loc/c.png"}]},
      {"TextureSaveRefs": [{"SpriteRenderer": {"ref": "D"}, "Reference": "Assets/Resources/kept.png"}]}]},
    "MeshRenderSaves": {"keys": [{"ref": "W1"}], "values": [
      {"TextureSaveRefs": [{"MeshRenderer": {"ref": "Wall"}, "Material": "WallMat", "Reference": "assets/loc/wall.png"},
                           {"MeshRenderer": {"ref": "Sign"}, "Material": "SignMat", "Reference": "assets/loc/missing.png"}]}]}
  }}]}
]})";
}

class TexturesMemoryOptimizerTest : public loading_test::LoadingFixture
{
protected:
    void SetUp() override
    {
        LoadingFixture::SetUp();
        // Both materials start with the texture "old", so a test can tell a replaced texture
        // (loc_wall), a cleared one (null) and an untouched one (old) apart.
        Write("render/location.json", R"({
          "textures": [{"name": "loc_a", "width": 4, "height": 4}, {"name": "loc_b", "width": 4, "height": 4},
                       {"name": "loc_c", "width": 4, "height": 4}, {"name": "loc_wall", "width": 4, "height": 4},
                       {"name": "kept", "width": 4, "height": 4}, {"name": "old", "width": 4, "height": 4}],
          "sprites": [{"name": "loc_a"}, {"name": "loc_b"}, {"name": "loc_c"}, {"name": "kept"}],
          "materials": [{"name": "WallMat", "textures": {"_MainTex": "old"}},
                        {"name": "SignMat", "textures": {"_MainTex": "old"}}]})");
        // The bundle maps an asset path to a catalog name. It has no entry for
        // assets/loc/missing.png, which the scene asks for; that is how the failed load is
        // produced.
        Write("bundles/loc_sprites.json", R"({"assets": {"assets/loc/a.png": "loc_a", "assets/loc/b.png": "loc_b",
          "assets/loc/c.png": "loc_c", "assets/loc/wall.png": "loc_wall"}})");
        std::ifstream rig(testing_support::SourceDir() + "/content/skeletons/example_rig.json");
        std::ostringstream text;
        text << rig.rdbuf();
        Write("skeletons/rig.json", text.str());
        // Comes last, after every content file has been written.
        Restart();
    }

    // The bridge with the location's sprites bundle already arrived, as a scene change leaves it.
    void BundleArrived()
    {
        // The bridge ties the scene name "Loc" to the bundle "loc_sprites"; OpenLocation must load
        // a scene of that same name for the two to meet.
        GamesServiceHelper* bridge = PlaceBridge({}, {{"Loc", "loc_sprites"}});
        // The first call only sets the request going and its result is ignored; the wait below
        // asks again until the bundle is there.
        bridge->GetSpritesBundle("Loc");
        ASSERT_TRUE(_engine->StepUntil([&] { return bridge->GetSpritesBundle("Loc") != nullptr; }, 10));
    }
    void OpenLocation(const std::string& startWindow = "W1")
    {
        // The scene file is written anew on each call, so one test can open the location several
        // times with different start windows.
        Write("scenes/Loc.json", LocationScene(startWindow));
        ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("Loc", engine::LoadSceneMode::Single));
        // The pointer is fetched after the scene load because the optimizer is one of the objects
        // that the scene brings with it.
        _optimizer = TexturesMemoryOptimizer::Instance();
        ASSERT_TRUE(_optimizer);
    }
    GameObject* Object(const char* path) const { return GameObject::Find(path); }
    std::shared_ptr<engine::Sprite> SpriteOf(const char* name) const
    {
        // The argument true takes in inactive objects, which is needed because the windows, and so
        // the renderers below them, start inactive.
        for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>(true))
            if (r->GetGameObject()->Name() == name)
                return r->sprite();
        // Null has two meanings here: no renderer has that name, or the renderer was found and has
        // no sprite. A misspelt name would therefore satisfy an EXPECT_FALSE.
        return nullptr;
    }
    GameObject* Window(const char* name) const
    {
        // Only root objects are compared, which is enough because the windows all sit at the top
        // level of the scene.
        for (GameObject* root : engine::SceneManager::Get().GetActiveScene()->RootObjects())
            if (root->Name() == name)
                return root;
        return nullptr;
    }
    std::shared_ptr<engine::Texture> MainTexture(const char* material) const
    {
        // Reads the material the catalog holds under this name, not the one on a renderer. The
        // name must exist, since the result is used without a null check.
        return engine::AssetCatalog::Get().Find<engine::Material>(material)->mainTexture();
    }
    bool Has(const char* sprite, const char* name) const
    {
        auto s = SpriteOf(sprite);
        // An empty renderer gives false and not a crash, so the checks can be made before anything
        // has loaded.
        return s && s->Name() == name;
    }

    // Set by OpenLocation and null before it. Once a test destroys the optimizer's object, the
    // pointer must not be used again.
    TexturesMemoryOptimizer* _optimizer = nullptr;
};

TEST_F(TexturesMemoryOptimizerTest, AFreshStartLoadsTheStartWindowTogetherThenEnablesIt)
{
    BundleArrived();
    OpenLocation();
    auto* skeleton = Object("Wall")->GetComponent<engine::SkeletonAnimation>();
    // Remembered only to be compared with the state after loading; a different pointer shows that
    // the skeleton was built again.
    const engine::AnimationState* stateBefore = skeleton->GetAnimationState();
    EXPECT_FALSE(_optimizer->Loaded);
    EXPECT_FALSE(Window("Window1")->ActiveSelf());
    // Window1 lists three sprites: A and B from the bundle and R under Assets/Resources. Only the
    // first two count, which gives 2.
    EXPECT_EQ(_optimizer->PendingSprites(), 2) << "the resource-folder picture is not requested";
    // The missing texture counts as pending too, as nothing has been asked of the bundle yet:
    // loc/wall.png and loc/missing.png make 2.
    EXPECT_EQ(_optimizer->PendingTextures(), 2);
    EXPECT_FALSE(SpriteOf("A"));

    // Loaded turns true although one of the four requests has no asset, so a failed load cannot
    // hold the window back.
    ASSERT_TRUE(_engine->StepUntil([&] { return _optimizer->Loaded; }, 10));
    EXPECT_TRUE(Window("Window1")->ActiveSelf());
    EXPECT_TRUE(Has("A", "loc_a"));
    EXPECT_TRUE(Has("B", "loc_b"));
    EXPECT_TRUE(Has("R", "kept"));
    EXPECT_FALSE(SpriteOf("C")) << "other windows wait";
    ASSERT_TRUE(MainTexture("WallMat"));
    EXPECT_EQ(MainTexture("WallMat")->Name(), "loc_wall");
    // SignMat began with the texture "old", so null here means it was actively cleared and not
    // merely skipped.
    EXPECT_FALSE(MainTexture("SignMat")) << "a texture that did not load clears the material";
    EXPECT_TRUE(_log->Contains(" null asset! : assets/loc/missing.png"));
    EXPECT_NE(skeleton->GetAnimationState(), stateBefore) << "the skeleton is rebuilt with its new texture";
    for (const char* line : {" awake ", " Initialise ", "not from save", " loading window Window1",
                             " need to load textures : 2", "status?"})
        EXPECT_TRUE(_log->Contains(line)) << line;
}

TEST_F(TexturesMemoryOptimizerTest, AStartWindowWithNothingToLoadIsEnabledAtTheNextCheck)
{
    // W3 has no entry at all, while W4 has one whose only picture lies in the resource folder;
    // both end with zero requests by different routes.
    for (const char* start : {"W3", "W4"})
    {
        SCOPED_TRACE(start);
        // Each round needs a fresh engine, or the optimizer and the bridge of the round before
        // would still be around.
        Restart();
        BundleArrived();
        OpenLocation(start);
        EXPECT_EQ(_optimizer->PendingSprites() + _optimizer->PendingTextures(), 0);
        // A single step must do, with no waiting loop: there is nothing to wait for, so the first
        // check already finds the work finished.
        _engine->Step();
        EXPECT_TRUE(_optimizer->Loaded);
        EXPECT_TRUE(_optimizer->ToEnableIfNotSave->ActiveSelf());
        // D belongs to Window4, so in the W3 round it sits in a window that stays closed; its own
        // sprite is left alone in both rounds.
        EXPECT_TRUE(Has("D", "kept"));
    }
}

TEST_F(TexturesMemoryOptimizerTest, ARestoreLoadsOnlyTheWindowItAsksFor)
{
    BundleArrived();
    GameObject::Create("Saves", engine::SceneManager::Get().GetActiveScene())->AddComponent<SaveLoadMenu>();
    // Must be set before the scene is opened, because the optimizer chooses between a fresh start
    // and a restore while the scene loads.
    SaveLoadMenu::Instance()->Loading = true;
    OpenLocation();
    EXPECT_FALSE(_optimizer->Loaded);
    EXPECT_FALSE(_optimizer->Initialized());
    EXPECT_FALSE(_log->Contains(" Initialise "));
    // Several steps are given so that a request made late, and not just one made during the scene
    // load, would show up.
    _engine->Step(3);
    EXPECT_FALSE(SpriteOf("A")) << "nothing is requested while a save is restored";

    // The restore goes through the hooks in this order: prepare, which must report true, then
    // initialize with the chosen window, then loaded, asked until it turns true. The doubled
    // parentheses first fetch the hook and then call it.
    ASSERT_TRUE(SaveServices::TexturesPrepare()());
    SaveServices::TexturesInitialize()(Window("Window2"));
    EXPECT_FALSE(SaveServices::TexturesLoaded()());
    ASSERT_TRUE(_engine->StepUntil([] { return SaveServices::TexturesLoaded()(); }, 10));
    EXPECT_TRUE(Has("C", "loc_c"));
    EXPECT_FALSE(SpriteOf("A"));
    EXPECT_FALSE(Window("Window2")->ActiveSelf()) << "the restorer sets the saved active flags";
    EXPECT_FALSE(Window("Window1")->ActiveSelf());

    _log->Clear();
    // Asks for a start load outright. The restore has already taken its place, so the log line of
    // a fresh start must not appear; the log is cleared first so that only this call is judged.
    _optimizer->Initialize(false, nullptr);
    EXPECT_FALSE(_log->Contains("not from save")) << "the start load counts as made";
}

TEST_F(TexturesMemoryOptimizerTest, UnloadingAWindowClearsItsBundlePictures)
{
    BundleArrived();
    OpenLocation();
    ASSERT_TRUE(_engine->StepUntil([&] { return _optimizer->Loaded; }, 10));
    // Needs a window that has finished loading, or the empty sprites below would prove nothing.
    _optimizer->WindowUnload(Window("Window1"));
    EXPECT_TRUE(_log->Contains(" unloading window Window1"));
    EXPECT_FALSE(SpriteOf("A"));
    EXPECT_FALSE(SpriteOf("B"));
    // R's picture came from the resource folder and not from the bundle, so unloading the window
    // passes it over.
    EXPECT_TRUE(Has("R", "kept"));
    EXPECT_FALSE(MainTexture("WallMat"));

    // Loading the same window again restores what was cleared, which gives the destruction below
    // something to clear.
    _optimizer->WindowLoad(Window("Window1"));
    ASSERT_TRUE(_engine->StepUntil([&] { return _optimizer->Loaded; }, 10));
    ASSERT_TRUE(MainTexture("WallMat"));
    // The flag has to be set before the destruction, as it is what the optimizer goes by when it
    // is destroyed.
    _optimizer->Unloaded = true;
    engine::Engine::Destroy(_optimizer->GetGameObject());
    // Destroy takes effect during the engine's next step, not at the call, so the textures are
    // looked at only after it.
    _engine->Step();
    EXPECT_FALSE(MainTexture("WallMat")) << "a destroyed optimizer marked Unloaded clears its textures";
    EXPECT_TRUE(Has("A", "loc_a")) << "but leaves the sprites";
}

TEST_F(TexturesMemoryOptimizerTest, WithoutTheSpritesBundleTheStartWindowStillOpens)
{
    // BundleArrived is left out on purpose; the optimizer must log this and still finish, so that
    // a player is not left in front of a closed window.
    OpenLocation();
    ASSERT_TRUE(_engine->StepUntil([&] { return _optimizer->Loaded; }, 10));
    EXPECT_TRUE(Window("Window1")->ActiveSelf());
    EXPECT_TRUE(_log->Contains("scene Loc has no sprites bundle loaded; the pictures of window Window1 stay as they are"));
}

TEST_F(TexturesMemoryOptimizerTest, ApplyMaterialsGivesEachReferenceARunTimeCopy)
{
    // W3 asks for nothing, so no loading replaces the texture of WallMat while the copies are
    // being compared.
    OpenLocation("W3");
    auto shared = engine::AssetCatalog::Get().Find<engine::Material>("WallMat");
    _optimizer->ApplyMaterials();
    auto* wall = Object("Wall")->GetComponent<engine::MeshRenderer>();
    EXPECT_NE(wall->sharedMaterial(), shared);
    // MeshRenderSaves has a single key, W1, so begin() can only be that entry; its first reference
    // is the one for Wall.
    const auto& ref = _optimizer->MeshRenderSaves.dictionary().begin()->second->TextureSaveRefs[0];
    // The reference and the renderer must hold the same copy, or a texture set later through the
    // reference would not show on the wall.
    EXPECT_EQ(ref->Material, wall->sharedMaterial());
    // The copy starts with the texture of the shared material, so the wall looks the same until
    // something is loaded into it.
    EXPECT_EQ(ref->Material->mainTexture(), shared->mainTexture());
}

} // namespace
