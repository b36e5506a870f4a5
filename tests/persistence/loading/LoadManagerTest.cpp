/*
 * Runs LoadManager through scene changes and checks which scenes open and in what order, when the
 * target's load starts, what is logged and which bundles are released. The base fixture supplies
 * small scenes and, through PlaceBridge, the bundle names for them. One handler records each scene
 * opened and another counts the loads started; tests step frames until a named scene is active and
 * then compare these records. The counter is attached by the first call of Manager(), so a test
 * that reads _started has to reach the manager that way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "persistence/loading/LoadManager.h"
#include "persistence/services/GamesServiceHelper.h"
#include "tests/persistence/loading/LoadingFixture.h"

using engine::SceneManager;

namespace
{

class LoadManagerTest : public loading_test::LoadingFixture
{
protected:
    void SetUp() override
    {
        LoadingFixture::SetUp();
        SceneManager::Get().sceneLoaded.Add([this](engine::Scene& s, engine::LoadSceneMode) { _opened.push_back(s.Name()); });
    }

    LoadManager& Manager()
    {
        LoadManager* m = LoadManager::Instance();
        // Subscribes once per manager; otherwise each call of Manager() would add a handler and
        // one load would be counted several times. A test that restarts after using the manager
        // has to clear the flag, so that the new manager gets its counter.
        if (!_counting)
        {
            _counting = true;
            m->LoadingStarted.Add([this, m] {
                ++_started;
                EXPECT_TRUE(m->LoadingProgress);
                // The EXPECT above does not stop the handler, so the pointer is tested again
                // before use. With the loading screen the target must already be held here
                // (false); without it nothing would release it, so it must be true.
                if (m->LoadingProgress)
                {
                    EXPECT_EQ(m->LoadingProgress->allowSceneActivation, !_loaderShown);
                }
            });
        }
        return *m;
    }

    // Position of a log line, or -1.
    long LineAt(const std::string& text) const
    {
        std::vector<std::string> lines = _log->Texts();
        auto it = std::find(lines.begin(), lines.end(), text);
        // The first match counts, so a text logged twice gives its earlier position.
        return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
    }

    std::vector<std::string> _opened;
    int _started = 0;
    bool _counting = false;
    // The loading screen releases the held target; without it the target opens at once.
    bool _loaderShown = true;
};

TEST_F(LoadManagerTest, AChangeShowsTheLoadingScreenForItsFullTimeThenOpensTheTarget)
{
    SceneManager::Get().LoadSceneNow("A", engine::LoadSceneMode::Single);
    // Drops whatever opening A recorded, so the list checked below holds only the scenes of the
    // change itself.
    _opened.clear();
    Manager().LoadScene("B", false);
    // Nothing is loading yet right after the request: the loading screen has to open before the
    // target's load begins.
    EXPECT_FALSE(Manager().LoadingProgress);
    EXPECT_EQ(ActiveScene(), "A") << "the change goes on over the next frames";

    ASSERT_TRUE(StepUntilActive("Loader"));
    double shown = engine::Time::timeAsDouble();
    ASSERT_TRUE(StepUntilActive("B"));
    // A lower bound only: 0.95 seconds passes and 0.85 fails. The 1e-9 absorbs rounding in the
    // subtraction of two doubles.
    EXPECT_GE(engine::Time::timeAsDouble() - shown, 0.9 - 1e-9);

    EXPECT_EQ(_opened, (std::vector<std::string>{"Loader", "B"}));
    EXPECT_EQ(SceneManager::Get().SceneCount(), 1u);
    EXPECT_EQ(_started, 1);
    long request = LineAt("loading scene B / from bundle? False");
    // Needed before the comparison below: a missing request line gives -1, and any line found
    // would then count as coming after it.
    EXPECT_GE(request, 0);
    EXPECT_GT(LineAt("loading not from bundle"), request);
    EXPECT_EQ(Manager().GetGameObject()->GetScene(), SceneManager::Get().KeptScene());
    EXPECT_EQ(Manager().SceneLast(), "B");
    EXPECT_FALSE(Manager().BundleLast());
}

TEST_F(LoadManagerTest, StartedHandlersStaySubscribedAcrossChanges)
{
    Manager().LoadScene("A", false);
    ASSERT_TRUE(StepUntilActive("A"));
    Manager().LoadScene("B", false);
    ASSERT_TRUE(StepUntilActive("B"));
    // Two starts for two changes: a handler dropped after the first would leave 1, and one
    // subscribed again would give more than 2.
    EXPECT_EQ(_started, 2);
}

TEST_F(LoadManagerTest, TheTargetLoadsOnlyAfterItsBundlesHaveArrived)
{
    for (bool withSprites : {false, true})
    {
        SCOPED_TRACE(withSprites ? "with a sprites bundle" : "without a sprites bundle");
        Restart();
        // The restart calls for a fresh subscription and a fresh count, so that each pass can
        // expect exactly one start.
        _counting = false;
        _started = 0;
        std::map<std::string, std::string> sprites;
        if (withSprites)
            sprites["B"] = "b_sprites";
        GamesServiceHelper* bridge = PlaceBridge({{"A", "a_scene"}, {"B", "b_scene"}}, sprites);
        size_t bundlesAtStart = 0;
        bool allArrived = false;
        Manager().LoadingStarted.Add([&] {
            // Read inside the handler, which sees the bundles as they stand when the target's load
            // starts. A check made after B has opened would also pass for bundles that came late.
            bundlesAtStart = bridge->NamesToBundles().Count();
            allArrived = true;
            for (const auto& [name, bundle] : bridge->NamesToBundles())
                allArrived = allArrived && bundle != nullptr;
        });
        Manager().LoadScene("B", true);
        ASSERT_TRUE(StepUntilActive("B"));
        EXPECT_EQ(_started, 1);
        EXPECT_TRUE(allArrived);
        // The count backs up allArrived, which would also be true for an empty table: one entry
        // for the scene's bundle, and a second when sprites are named.
        EXPECT_EQ(bundlesAtStart, withSprites ? 2u : 1u);
        long asked = LineAt("Trying to get: B");
        EXPECT_GE(asked, 0);
        // Expected in both passes, even when no sprites bundle is named for the scene.
        EXPECT_GT(LineAt("Trying to get sprites... "), asked);
        EXPECT_EQ(LineAt("loading not from bundle"), -1);
    }
}

// One change made while B is open from its bundle. `releases` tells whether B's bundle is let go,
// and `unloadsResources` whether the unloading of all resources is logged; leaving for A without
// bundles does the first but not the second.
struct CheckOutCase
{
    const char* name;
    const char* target;
    bool fromBundle;
    bool releases;
    bool unloadsResources;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
    // failure would show the struct's raw bytes.
    friend void PrintTo(const CheckOutCase& c, std::ostream* out) { *out << c.name; }
};

class BundleCheckOut : public LoadManagerTest, public ::testing::WithParamInterface<CheckOutCase>
{
};

TEST_P(BundleCheckOut, ReleasesThePreviousBundlesUnlessTheyAreTheTargets)
{
    const CheckOutCase& c = GetParam();
    GamesServiceHelper* bridge = PlaceBridge({{"A", "a_scene"}, {"B", "b_scene"}});
    Manager().LoadScene("B", true);
    ASSERT_TRUE(StepUntilActive("B"));
    // Holding the pointer keeps the old bundle alive, so a newly made one cannot land at the same
    // address and pass the comparison below by chance.
    std::shared_ptr<engine::ContentBundle> before = bridge->GetBundleForScene("B");
    ASSERT_TRUE(before);
    // Opening B wrote log lines too; from here on the log holds only those of the change under
    // test.
    _log->Clear();

    Manager().LoadScene(c.target, c.fromBundle);
    // The loading screen is awaited first because in the SameScenesBundles case the target B is
    // already active, and waiting for it alone would end before the change had begun.
    ASSERT_TRUE(StepUntilActive("Loader"));
    ASSERT_TRUE(StepUntilActive(c.target));
    EXPECT_EQ(_log->Contains(" unloading b_scene"), c.releases);
    EXPECT_EQ(_log->Contains("trying to unload all resources"), c.unloadsResources);
    if (!c.releases)
    {
        EXPECT_EQ(bridge->GetBundleForScene("B"), before) << "the loaded bundle is used again, not requested anew";
    }
}

// The case's name becomes the end of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, BundleCheckOut,
    ::testing::Values(CheckOutCase{"SameScenesBundles", "B", true, false, false},
                      CheckOutCase{"AnotherSceneFromBundles", "A", true, true, true},
                      CheckOutCase{"AnotherSceneNotFromBundles", "A", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two ways for B to have no bundle: no bridge at all, or a bridge that names one only for A.
// `line` is the log text expected for each.
struct WithoutBundleCase
{
    const char* name;
    bool bridge;
    const char* line;
    friend void PrintTo(const WithoutBundleCase& c, std::ostream* out) { *out << c.name; }
};

class LoadsWithoutBundle : public LoadManagerTest, public ::testing::WithParamInterface<WithoutBundleCase>
{
};

TEST_P(LoadsWithoutBundle, TheSceneStillOpens)
{
    if (GetParam().bridge)
        PlaceBridge({{"A", "a_scene"}});
    Manager().LoadScene("B", true);
    ASSERT_TRUE(StepUntilActive("B"));
    EXPECT_TRUE(_log->Contains(GetParam().line));
    EXPECT_EQ(_started, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadsWithoutBundle,
    ::testing::Values(WithoutBundleCase{"NoBridge", false, "loading not from bundle"},
                      WithoutBundleCase{"SceneNamesNoBundle", true, "no content bundle is named for scene B; it loads without one"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadManagerTest, AMissingSceneLeavesTheOpenSceneInPlace)
{
    SceneManager::Get().LoadSceneNow("A", engine::LoadSceneMode::Single);
    _opened.clear();
    Manager().LoadScene("Nowhere", false);
    // A change goes on over later frames, so checking right after the request would prove nothing;
    // thirty frames give a wrong change time to show.
    _engine->Step(30);
    EXPECT_EQ(ActiveScene(), "A");
    EXPECT_TRUE(_opened.empty());
    EXPECT_EQ(_started, 0);
    EXPECT_TRUE(_log->Contains("scene \"Nowhere\" does not exist; the scene stays as it is"));
}

TEST_F(LoadManagerTest, WithoutTheLoadingScreenTheTargetOpensAllTheSame)
{
    // Removed before the restart, which makes the engine read the folder again and find no loading
    // screen.
    std::filesystem::remove(_content + "/scenes/Loader.json");
    Restart();
    // Tells the counting handler to expect a target that is not held; it has to be set before the
    // load starts.
    _loaderShown = false;
    Manager().LoadScene("B", false);
    ASSERT_TRUE(StepUntilActive("B"));
    EXPECT_EQ(_started, 1);
    EXPECT_TRUE(_log->Contains("the loading screen \"Loader\" could not be opened; B loads without it"));
}

TEST_F(LoadManagerTest, ANewerRequestBeforeTheTargetLoadsReplacesTheTarget)
{
    Write("scenes/C.json", R"({"objects": [{"name": "InC"}]})");
    Manager().LoadScene("B", false);
    // A single frame gets the change to B going without starting its load, so C can still take its
    // place. The final count of one start confirms this.
    _engine->Step();
    Manager().LoadScene("C", false);
    ASSERT_TRUE(StepUntilActive("C"));
    // Leaves time for B to open late, which would add it to the list below.
    _engine->Step(60);
    EXPECT_EQ(_opened, (std::vector<std::string>{"Loader", "C"}));
    EXPECT_EQ(_started, 1);
}

TEST_F(LoadManagerTest, ARequestWhileTheTargetIsHeldFollowsOnceItHasOpened)
{
    Write("scenes/C.json", R"({"objects": [{"name": "InC"}]})");
    Manager().LoadScene("B", false);
    // Stops once B's load has begun and is held. From here on a new request can no longer replace
    // the target and has to queue, so the loading screen appears twice in the list below.
    ASSERT_TRUE(_engine->StepUntil([&] { return _started == 1; }, 100));
    Manager().LoadScene("C", false);
    EXPECT_TRUE(_log->Contains("the change to C follows once the scene now loading has opened"));
    ASSERT_TRUE(StepUntilActive("C"));
    EXPECT_EQ(_opened, (std::vector<std::string>{"Loader", "B", "Loader", "C"}));
    EXPECT_EQ(_started, 2);
}

TEST_F(LoadManagerTest, OneManagerForTheRun)
{
    // This call makes the manager, so the one placed below comes second and has to give way.
    LoadManager* made = LoadManager::Instance();
    EXPECT_EQ(LoadManager::Instance(), made);
    EXPECT_EQ(made->GetGameObject()->Name(), "LoadManager");

    engine::Scene* scene = SceneManager::Get().CreateScene("Placed");
    engine::GameObject::Create("PlacedManager", scene)->AddComponent<LoadManager>();
    _engine->Step();
    EXPECT_FALSE(engine::GameObject::Find("PlacedManager")) << "a second manager removes its own object";
    EXPECT_EQ(LoadManager::Instance(), made);
}

TEST_F(LoadManagerTest, APlacedManagerRegistersItselfAndIsKept)
{
    engine::Scene* scene = SceneManager::Get().CreateScene("Placed");
    // Placed before anything calls Instance(), which would otherwise make a manager of its own and
    // turn this one into the second.
    auto* placed = engine::GameObject::Create("PlacedManager", scene)->AddComponent<LoadManager>();
    _engine->Step();
    EXPECT_EQ(LoadManager::Instance(), placed);
    EXPECT_EQ(placed->GetGameObject()->GetScene(), SceneManager::Get().KeptScene());
}

} // namespace
