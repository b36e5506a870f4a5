/*
 * Runs the games-service bridge inside an engine and checks sign-in, bundle requests, unloading
 * and cloud saves by return values, request counts and log lines. Answers arrive during
 * E().Step(), so the tests ask, step and then look. Started() takes the bridge from the start-up
 * scene and lets a sign-in end, while Bare() builds one by hand whose bundle map starts empty.
 * Refusals and faults are set on Games() before the call they should hit.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/asset/AssetCatalog.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/Social.h"
#include "persistence/services/GamesServiceHelper.h"
#include "tests/persistence/services/ServicesFixture.h"

using engine::LogLevel;

namespace
{

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class GamesServiceHelperTest : public ServicesFixture
{
protected:
    // The start-up scene with its bridge, set up by the splash; the sign-in has ended.
    GamesServiceHelper* Started()
    {
        // The scene must be open first: StartServices does nothing when it finds no bridge in the
        // open scenes.
        E().Scenes().LoadSceneNow("Start");
        int callbacks = 0;
        GamesServiceHelper::StartServices([&] { ++callbacks; });
        E().Step();
        // The callback runs once whether the sign-in is accepted or refused; the refusal tests
        // come through here too.
        EXPECT_EQ(callbacks, 1);
        return GamesServiceHelper::Instance();
    }
    // The bridge with no bundle requested yet.
    GamesServiceHelper* Bare()
    {
        E().Scenes().CreateScene("Bare");
        auto* helper = engine::GameObject::Create("Services")->AddComponent<GamesServiceHelper>();
        // Location_2 gets a bundle but no sprites bundle; the tests of missing entries and of
        // one-entry scenes depend on that gap.
        helper->SceneToBundleNameDictionary.Set("Location_1", "location1");
        helper->SceneToBundleNameDictionary.Set("Location_2", "location2");
        helper->AssetsBundleForScene.Set("Location_1", "location1_sprites");
        GamesServiceHelper::StartServices(nullptr);
        E().Step();
        return helper;
    }
    // Asks every frame until the bundle is there.
    GamesServiceHelper::Bundle Await(GamesServiceHelper* h, const std::string& scene, bool sprites = false)
    {
        // A bundle that arrives in one step is returned on the second pass: the first asks and
        // steps, the next finds it. One that never arrives costs five asks and gives null.
        for (int frame = 0; frame < 5; ++frame)
        {
            if (auto b = sprites ? h->GetSpritesBundle(scene) : h->GetBundleForScene(scene))
                return b;
            E().Step();
        }
        return nullptr;
    }
};

TEST_F(GamesServiceHelperTest, TheSplashSetsUpTheBridgeOnceSignsInAndRequestsTheStaticBundles)
{
    GamesServiceHelper* helper = Started();
    ASSERT_TRUE(helper);
    // The order matters: the request for screens goes out before the sign-in has answered.
    std::vector<std::string> expected{" initialising services", " starting sign-in", "Requesting bundle: screens",
                                      "Sign in successful? : True status returned: Success",
                                      "Retrieved bundle successfully: screens"};
    std::vector<std::string> lines;
    // Keeps just the awaited texts, in logged order and with repeats, so other Info lines do no
    // harm but a doubled or misplaced one fails the comparison.
    for (const std::string& t : Logs().Texts(LogLevel::Info))
        if (std::find(expected.begin(), expected.end(), t) != expected.end())
            lines.push_back(t);
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(helper->IsAuthenticated());
    EXPECT_TRUE(Games().SavedGamesEnabled());
    EXPECT_TRUE(Games().DebugLog());
    EXPECT_EQ(engine::Social::Active(), &Games());
    EXPECT_TRUE(Delivery().CacheCompression());
    EXPECT_TRUE(helper->GetStaticBundleByName("screens"));
    EXPECT_EQ(helper->GetGameObject()->GetScene(), E().Scenes().KeptScene()) << "kept across scene loads";

    int again = 0;
    GamesServiceHelper::StartServices([&] { ++again; });
    E().Step();
    EXPECT_EQ(again, 0) << "set up already: the callback never runs";
    EXPECT_EQ(Games().SignInAttempts(), 1);

    E().Scenes().LoadScene("Empty");
    E().Step(3);
    EXPECT_EQ(GamesServiceHelper::Instance(), helper);
}

TEST_F(GamesServiceHelperTest, WithoutABridgeInTheOpenScenesNothingIsSetUp)
{
    E().Scenes().LoadSceneNow("Empty");
    bool called = false;
    GamesServiceHelper::StartServices([&] { called = true; });
    E().Step();
    EXPECT_FALSE(called);
    // Instance() finds a bridge but does not create one, so it stays null here and no sign-in is
    // attempted.
    EXPECT_EQ(GamesServiceHelper::Instance(), nullptr);
    EXPECT_EQ(Games().SignInAttempts(), 0);
}

TEST_F(GamesServiceHelperTest, ARefusedSignInIsLoggedAndARetryCanSucceed)
{
    // Must precede Started(), which already lets the sign-in end.
    Games().SetSignInAccepted(false);
    GamesServiceHelper* helper = Started();
    EXPECT_TRUE(Logs().Contains("Sign in successful? : False status returned: Canceled"));
    EXPECT_FALSE(helper->IsAuthenticated());

    Games().SetSignInAccepted(true);
    bool retried = false;
    GamesServiceHelper::Retry([&] { retried = true; });
    // Retry starts the attempt; its callback waits for the next step.
    EXPECT_FALSE(retried);
    E().Step();
    EXPECT_TRUE(retried);
    EXPECT_TRUE(helper->IsAuthenticated());
    EXPECT_TRUE(Logs().Contains("Sign in successful? : True status returned: Success"));
}

TEST_F(GamesServiceHelperTest, TheFirstReadOfInstanceSetsTheBridgeUp)
{
    E().Scenes().LoadSceneNow("Start");
    GamesServiceHelper* helper = GamesServiceHelper::Instance();
    ASSERT_TRUE(helper);
    // The test has neither called StartServices nor stepped yet, so reading Instance() alone must
    // have begun the sign-in.
    EXPECT_EQ(Games().SignInAttempts(), 1);
    E().Step();
    EXPECT_TRUE(helper->IsAuthenticated());
}

TEST_F(GamesServiceHelperTest, ABundleAskedForEveryFrameIsRequestedOnceAndReturnedOnceArrived)
{
    GamesServiceHelper* h = Bare();
    // Counts are taken against this start value: one more for location1, two more once
    // location1_sprites has been asked for, however often Await repeats the question.
    int before = Delivery().Requests();
    EXPECT_FALSE(h->GetBundleForScene("Location_1"));
    EXPECT_FALSE(h->GetBundleForScene("Location_1")) << "pending: none, and no second request";
    EXPECT_EQ(Delivery().Requests(), before + 1);
    E().Step();
    auto bundle = h->GetBundleForScene("Location_1");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->Name(), "location1");
    EXPECT_EQ(h->GetBundleByName("location1"), bundle);
    EXPECT_TRUE(Await(h, "Location_1", true));
    EXPECT_EQ(Delivery().Requests(), before + 2);
}

TEST_F(GamesServiceHelperTest, AFailedBundleStaysEmptyAndIsNeverRequestedAgain)
{
    GamesServiceHelper* h = Bare();
    // The fixture writes no file for location9, so its request fails.
    h->SceneToBundleNameDictionary.Set("Location_9", "location9");
    EXPECT_FALSE(Await(h, "Location_9"));
    EXPECT_TRUE(Logs().Contains("Failed to load asset bundle: Unavailable"));
    // Await asks five times over five frames, so a single error line shows that one request was
    // made. The empty entry left in the map is what stops further ones.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(h->NamesToBundles().ContainsKey("location9"));
}

TEST_F(GamesServiceHelperTest, ASceneWithoutABundleEntryIsAnErrorLineInsteadOfARequest)
{
    GamesServiceHelper* h = Bare();
    int before = Delivery().Requests();
    // Location_7 is missing from the first dictionary and Location_2 from the second. Neither may
    // leave an entry behind, since an empty entry would count as a pending bundle.
    EXPECT_FALSE(h->GetBundleForScene("Location_7"));
    EXPECT_FALSE(h->GetSpritesBundle("Location_2"));
    h->LoadBundleForScene("Location_7");
    EXPECT_EQ(Delivery().Requests(), before);
    EXPECT_TRUE(h->NamesToBundles().Empty());
    EXPECT_TRUE(Logs().Contains("GamesServiceHelper: SceneToBundleNameDictionary has no entry for scene 'Location_7'"));
    EXPECT_TRUE(Logs().Contains("GamesServiceHelper: AssetsBundleForScene has no entry for scene 'Location_2'"));
}

// LoadingSameScene compares the map's entries with the names a scene needs: Location_1 needs
// location1 and location1_sprites, Location_2 just location2. A missing name or an extra one gives
// false, and an entry counts before its bundle has arrived.
TEST_F(GamesServiceHelperTest, LoadingSameSceneNeedsExactlyTheScenesBundles)
{
    GamesServiceHelper* h = Bare();
    EXPECT_FALSE(h->LoadingSameScene("Location_1")) << "nothing loaded";
    h->GetBundleForScene("Location_1");
    EXPECT_FALSE(h->LoadingSameScene("Location_1")) << "its sprites bundle is missing";
    h->GetSpritesBundle("Location_1");
    EXPECT_TRUE(h->LoadingSameScene("Location_1")) << "pending entries count";
    E().Step();
    EXPECT_TRUE(h->LoadingSameScene("Location_1"));
    EXPECT_FALSE(h->LoadingSameScene("Location_2"));
    EXPECT_FALSE(h->LoadingSameScene("Nowhere"));

    h->UnloadAll();
    h->GetBundleForScene("Location_2");
    EXPECT_TRUE(h->LoadingSameScene("Location_2")) << "no sprites bundle: one entry";
    h->GetBundleForScene("Location_1");
    EXPECT_FALSE(h->LoadingSameScene("Location_2")) << "another scene's bundle as well";
}

TEST_F(GamesServiceHelperTest, UnloadAllReleasesEverySceneBundleAndWhatNothingHolds)
{
    GamesServiceHelper* h = Bare();
    // The texture is held by the catalog alone, so it can show whether unused assets were
    // released. It has to be added before the count is taken.
    engine::AssetCatalog::Get().Add(std::make_shared<engine::Texture>("unused", 1, 1));
    size_t cached = engine::AssetCatalog::Get().CachedCount();
    Logs().Clear();
    h->UnloadAll();
    EXPECT_TRUE(Logs().Texts().empty());
    EXPECT_EQ(engine::AssetCatalog::Get().CachedCount(), cached) << "an empty map releases nothing";

    auto scene = Await(h, "Location_1");
    ASSERT_TRUE(scene);
    // Asked for without a step afterwards, so its entry is still empty when UnloadAll reaches it
    // and gives the last of the expected lines.
    h->GetSpritesBundle("Location_1");
    h->UnloadAll();
    EXPECT_EQ(Logs().Texts(LogLevel::Info),
              (std::vector<std::string>{"Retrieved bundle successfully: location1", " unloading location1",
                                        " unloading location1_sprites", " trying to unload empty bundle"}));
    EXPECT_TRUE(scene->IsUnloaded());
    EXPECT_TRUE(h->NamesToBundles().Empty());
    EXPECT_LT(engine::AssetCatalog::Get().CachedCount(), cached);

    // Unloading does not cancel a request under way: this step delivers it and the map has an
    // entry again.
    E().Step();
    EXPECT_TRUE(h->GetBundleByName("location1_sprites")) << "a request pending at the unload enters on arrival";
    EXPECT_TRUE(h->GetStaticBundleByName("screens") == nullptr) << "Bare requests no static bundle";
}

TEST_F(GamesServiceHelperTest, UnloadAllBundlesExceptForSceneKeepsTheScenesOwnBundle)
{
    GamesServiceHelper* h = Bare();
    auto own = Await(h, "Location_1");
    auto other = Await(h, "Location_2");
    h->UnloadAllBundlesExceptForScene("Location_1");
    EXPECT_FALSE(own->IsUnloaded());
    EXPECT_TRUE(other->IsUnloaded());
    // Unlike UnloadAll, this leaves the map alone, so location2 keeps an entry that holds an
    // unloaded bundle.
    EXPECT_EQ(h->NamesToBundles().Count(), 2u) << "the entries stay";
}

TEST_F(GamesServiceHelperTest, SavingWhileSignedOutOnlyWarns)
{
    Games().SetSignInAccepted(false);
    GamesServiceHelper* h = Started();
    h->SaveBytes("wemosaves", Bytes("index"));
    bool loaded = false;
    h->LoadBytes("wemosaves", [&](const std::string&, const std::vector<uint8_t>&) { loaded = true; });
    // Two frames are enough for a save or load to finish, so work started despite the refusal
    // would show in the checks below.
    E().Step(2);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(Logs().Contains("trying to save bytes"));
    EXPECT_TRUE(Logs().Contains("trying to load bytes"));
    EXPECT_TRUE(Logs().Contains("not authenticated"));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(engine::LocalGamesService::StoredData("wemosaves"));
}

TEST_F(GamesServiceHelperTest, SavedBytesAreCommittedWithTheirTimeAndEachLoadGetsItsOwnName)
{
    GamesServiceHelper* h = Started();
    h->SaveBytes("0", Bytes("slot zero"));
    h->SaveBytes("4", Bytes("slot four"));
    E().Step(2);
    EXPECT_TRUE(Logs().Contains("Saved game 0 committed, status: Success"));
    EXPECT_EQ(engine::LocalGamesService::StoredDescription("4").rfind("Saved game at ", 0), 0u);

    std::vector<std::pair<std::string, std::vector<uint8_t>>> got;
    auto note = [&](const std::string& name, const std::vector<uint8_t>& data) { got.emplace_back(name, data); };
    // Loaded in the opposite order to the saves and both under way at once, so a callback given
    // the other's name or data would show.
    h->LoadBytes("4", note);
    h->LoadBytes("0", note);
    EXPECT_TRUE(got.empty());
    E().Step(2);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> expected{{"4", Bytes("slot four")},
                                                                       {"0", Bytes("slot zero")}};
    EXPECT_EQ(got, expected);
}

// One failing step of a save or load and the error line it must give.
struct CloudFault
{
    const char* name;
    engine::LocalGamesService::Step step;
    bool save;
    const char* line;
};

class CloudFaults : public GamesServiceHelperTest, public ::testing::WithParamInterface<CloudFault>
{
};

TEST_P(CloudFaults, AreOneErrorLineAndTheCallerIsNotTold)
{
    GamesServiceHelper* h = Started();
    // Stored before the fault is set, so a load has data to open and a failed save has an old
    // value it must leave in place.
    h->SaveBytes("3", Bytes("before"));
    E().Step(2);
    Logs().Clear();
    Games().SetFault(GetParam().step, engine::SavedGameStatus::TimeoutError);
    bool loaded = false;
    if (GetParam().save)
        h->SaveBytes("3", Bytes("after"));
    else
        h->LoadBytes("3", [&](const std::string&, const std::vector<uint8_t>&) { loaded = true; });
    E().Step(2);
    EXPECT_EQ(Logs().Texts(LogLevel::Error), std::vector<std::string>{GetParam().line});
    EXPECT_FALSE(loaded);
    EXPECT_EQ(engine::LocalGamesService::StoredData("3"), Bytes("before"));
}

// A fault at Commit has no row here because it is logged as Info, not Error;
// AFailedCommitIsReportedInItsInfoLine covers it. LoadRead fails after a good open, and its line
// does not name the save.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudFaults,
    ::testing::Values(CloudFault{"SaveOpen", engine::LocalGamesService::Step::Open, true,
                                 "Not saved 3 , reason: TimeoutError"},
                      CloudFault{"LoadOpen", engine::LocalGamesService::Step::Open, false,
                                 "Not loaded 3 , reason: TimeoutError"},
                      CloudFault{"LoadRead", engine::LocalGamesService::Step::Read, false,
                                 "Unable to read save data, reason: TimeoutError"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamesServiceHelperTest, SlotWritesReachTheCloudOnceTheBridgeIsSetUp)
{
    // TearDown empties this function, so it is unset here whichever of these tests ran before.
    EXPECT_FALSE(SaveServices::SaveToCloud());
    Started();
    ASSERT_TRUE(SaveServices::SaveToCloud());
    SaveServices::SaveToCloud()("wemosaves", Bytes("index"));
    E().Step(2);
    EXPECT_EQ(engine::LocalGamesService::StoredData("wemosaves"), Bytes("index"));
}

TEST_F(GamesServiceHelperTest, AFailedCommitIsReportedInItsInfoLine)
{
    GamesServiceHelper* h = Started();
    Games().SetFault(engine::LocalGamesService::Step::Commit, engine::SavedGameStatus::InternalError);
    h->SaveBytes("5", Bytes("x"));
    E().Step(2);
    // Success and failure share this line's wording, and the status tells them apart.
    EXPECT_TRUE(Logs().Contains("Saved game 5 committed, status: InternalError"));
}

} // namespace
