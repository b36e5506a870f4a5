/*
 * Checks the LoadScene hook of SaveServices, through which a restore asks for a scene and is told
 * once when its load has begun.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "persistence/loading/LoadManager.h"
#include "persistence/save/SaveServices.h"
#include "tests/persistence/loading/LoadingFixture.h"

namespace
{

using LoadingSaveServicesTest = loading_test::LoadingFixture;

TEST_F(LoadingSaveServicesTest, ARestoreHearsOnceWhenItsSceneHasBegunLoading)
{
    std::vector<std::shared_ptr<engine::AsyncOperation>> heard;
    SaveServices::LoadScene()("B", [&](const std::shared_ptr<engine::AsyncOperation>& load) { heard.push_back(load); });
    ASSERT_TRUE(StepUntilActive("B"));
    ASSERT_EQ(heard.size(), 1u);
    // The operation was handed over when the load began; B is active by now, so the same object
    // reads as done.
    EXPECT_TRUE(heard[0]->isDone());
    EXPECT_TRUE(LoadManager::Instance()->BundleLast()) << "a saved scene comes from its bundles";

    // A change the restore did not ask for: a notice still subscribed would be called again and
    // make the count 2.
    LoadManager::Instance()->LoadScene("A", false);
    ASSERT_TRUE(StepUntilActive("A"));
    EXPECT_EQ(heard.size(), 1u) << "the notice removed itself";
}

TEST_F(LoadingSaveServicesTest, ARestoreOfAMissingSceneIsNeverToldItStarted)
{
    int heard = 0;
    SaveServices::LoadScene()("Nowhere", [&](const std::shared_ptr<engine::AsyncOperation>&) { ++heard; });
    // A real load has to follow, because a notice left over from the failed request would be set
    // off by it.
    LoadManager::Instance()->LoadScene("A", false);
    ASSERT_TRUE(StepUntilActive("A"));
    EXPECT_EQ(heard, 0);
}

} // namespace
