/*
 * Builds a temporary content folder for scene-change tests and offers helpers to place a bundle
 * bridge and to step to a named scene. SetUp writes the files first and calls Restart last, so the
 * engine is pointed at a complete folder. A test that removes or rewrites a file the engine may
 * have read calls Restart again. StepUntilActive compares names through ActiveScene on each check,
 * so it works across any number of scenes opened in between.
 */
#include "tests/persistence/loading/LoadingFixture.h"

#include <fstream>
#include <sstream>

#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "persistence/services/GamesServiceHelper.h"

namespace loading_test
{

namespace
{
// Binary mode keeps the bytes as they are, without line-ending conversion. A file that cannot be
// opened gives an empty string.
std::string ReadRepositoryFile(const std::string& relative)
{
    std::ifstream in(testing_support::SourceDir() + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

void LoadingFixture::SetUp()
{
    EngineTest::SetUp();
    _content = testing_support::TempDir("content");
    // Copied from the repository so that changes pass through the game's real loading screen,
    // while the scenes around it stay minimal.
    for (const char* file : {"scenes/Loader.json", "render/loader.json", "render/fonts.json"})
        Write(file, ReadRepositoryFile(std::string("content/") + file));
    Write("scenes/A.json", R"({"objects": [{"name": "InA"}]})");
    Write("scenes/B.json", R"({"objects": [{"name": "InB"}]})");
    Write("bundles/a_scene.json", R"({"scenes": ["A"]})");
    Write("bundles/b_scene.json", R"({"scenes": ["B"]})");
    Write("bundles/b_sprites.json", R"({})");
    Restart();
}

void LoadingFixture::Write(const std::string& relative, const std::string& text)
{
    testing_support::WriteFile(_content + "/" + relative, text);
}

void LoadingFixture::Restart() { UseContent(_content); }

GamesServiceHelper* LoadingFixture::PlaceBridge(const std::map<std::string, std::string>& bundles,
                                                const std::map<std::string, std::string>& sprites)
{
    engine::Scene* scene = engine::SceneManager::Get().CreateScene("Startup");
    auto* bridge = engine::GameObject::Create("Services", scene)->AddComponent<GamesServiceHelper>();
    for (const auto& [sceneName, bundle] : bundles)
        bridge->SceneToBundleNameDictionary.Set(sceneName, bundle);
    for (const auto& [sceneName, bundle] : sprites)
        bridge->AssetsBundleForScene.Set(sceneName, bundle);
    // Called once both tables are filled, so the services start with every bundle name in place.
    GamesServiceHelper::StartServices(nullptr);
    return bridge;
}

std::string LoadingFixture::ActiveScene() const
{
    engine::Scene* scene = engine::SceneManager::Get().GetActiveScene();
    // With no active scene the name is empty, so StepUntilActive goes on stepping instead of
    // reading through a null pointer.
    return scene ? scene->Name() : std::string();
}

bool LoadingFixture::StepUntilActive(const std::string& scene, int maxFrames)
{
    return _engine->StepUntil([&] { return ActiveScene() == scene; }, maxFrames);
}

} // namespace loading_test
