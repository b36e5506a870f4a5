#pragma once
// Scene changes in a content folder of the test's own: the game's loading screen (with its picture
// and font), small scenes "A" and "B", and content bundles for them. A games-service bridge can be
// placed that names a bundle (and a sprites bundle) per scene.

#include <map>
#include <string>

#include "tests/support/EngineTest.h"

class GamesServiceHelper;

namespace loading_test
{

class LoadingFixture : public testing_support::EngineTest
{
protected:
    void SetUp() override;

    // Writes content/<relative> in the test's content folder.
    void Write(const std::string& relative, const std::string& text);
    // Rereads the content folder (after Write of assets or scenes an engine may have cached).
    void Restart();

    // The bridge in a scene of its own, set up and kept across loads. `bundles` and `sprites` map
    // scene names to bundle names.
    GamesServiceHelper* PlaceBridge(const std::map<std::string, std::string>& bundles,
                                    const std::map<std::string, std::string>& sprites = {});

    std::string ActiveScene() const;
    // Steps until `scene` is the active scene; false after `maxFrames`.
    bool StepUntilActive(const std::string& scene, int maxFrames = 600);

    std::string _content;
};

} // namespace loading_test
