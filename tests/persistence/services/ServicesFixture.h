#pragma once
// Fixture of the games-service bridge, achievements and play-session tests: an engine on a content
// folder of its own with a few bundles, a start-up scene holding the bridge, an empty scene and the
// repository's achievements file; sign-in accepted unless a test says otherwise.

#include <filesystem>
#include <string>

#include "engine/services/LocalContentDelivery.h"
#include "persistence/save/SaveServices.h"
#include "engine/services/LocalGamesService.h"
#include "tests/support/EngineTest.h"

class ServicesFixture : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        _content = testing_support::TempDir("content");
        namespace fs = std::filesystem;
        fs::create_directories(_content + "/services");
        fs::copy_file(testing_support::SourceDir() + "/content/services/achievements.json",
                      _content + "/services/achievements.json");
        auto bundle = [&](const std::string& name, const std::string& scene) {
            testing_support::WriteFile(_content + "/bundles/" + name + ".json",
                                       "{\"scenes\": [" + scene + "], \"assets\": {}}");
        };
        bundle("screens", "");
        bundle("location1", "\"Location_1\"");
        bundle("location1_sprites", "");
        bundle("location2", "\"Location_2\"");
        testing_support::WriteFile(_content + "/scenes/Empty.json", R"({"objects": []})");
        testing_support::WriteFile(_content + "/scenes/Start.json", R"({"objects": [
            {"name": "Services", "components": [{"type": "GamesServiceHelper", "fields": {
                "SceneToBundleNameDictionary": {"keys": ["Location_1", "Location_2"],
                                                "values": ["location1", "location2"]},
                "AssetsBundleForScene": {"keys": ["Location_1"], "values": ["location1_sprites"]},
                "OnStartBundlesToLoad": ["screens"]}}]}]})");
        UseContent(_content);
    }

    void TearDown() override
    {
        // The bridge installs the cloud copy of slot writes; other suites expect none.
        SaveServices::SaveToCloud() = nullptr;
        EngineTest::TearDown();
    }

    engine::LocalGamesService& Games() { return engine::LocalGamesService::Get(); }
    engine::LocalContentDelivery& Delivery() { return engine::LocalContentDelivery::Get(); }

    std::string _content;
};
