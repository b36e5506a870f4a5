/*
 * Checks how bundles are fetched from a local content folder. The fixture writes a small folder
 * with a good bundle, a broken one and a file outside the bundle directory, then points the engine
 * at it. Tests request a bundle by name, step the engine one frame to get the answer, and look at
 * the status, the bundle and the log. Further tests load assets from a bundle before and after it
 * is unloaded, and switch a setting.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/asset/AssetCatalog.h"
#include "engine/render/Texture.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/LocalContentDelivery.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class LocalContentDeliveryTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string content = testing_support::TempDir("content");
        // The second asset maps to the number 3 where a catalogue name is expected. It is there to
        // show that one bad entry is logged and left out while the rest of the bundle loads.
        testing_support::WriteFile(content + "/bundles/location1.json",
                                   R"({"scenes": ["Location_1"],
                                       "assets": {"assets/l1/window1.png": "l1_window1", "assets/l1/bad.png": 3}})");
        testing_support::WriteFile(content + "/bundles/broken.json", "{ not json");
        // This file really exists one level above the bundles, so a request for "../secret" that
        // comes back Unavailable was refused and didn't merely miss.
        testing_support::WriteFile(content + "/secret.json", R"({"scenes": ["outside"]})");
        // Comes after the files are written, so the engine starts on a complete folder.
        UseContent(content);
    }

    // Requests a bundle and returns its answer. The callback writes to a local by reference, so
    // the answer has to arrive in the single step made here, before the function returns.
    BundleDelivery Request(const std::string& name)
    {
        std::optional<BundleDelivery> got;
        LocalContentDelivery::Get().RequestBundle(name, [&](const BundleDelivery& d) { got = d; });
        EXPECT_FALSE(got) << "a delivery answers in a later frame";
        E().Step();
        EXPECT_TRUE(got);
        // Without an answer the test has already failed; the default delivery lets it go on
        // without reading an empty optional.
        return got.value_or(BundleDelivery{});
    }
};

TEST_F(LocalContentDeliveryTest, ABundleArrivesWithItsScenesAndAssets)
{
    BundleDelivery d = Request("location1");
    ASSERT_EQ(d.status, BundleDeliveryStatus::Loaded);
    // Stops the test here, as the lines below go through the pointer.
    ASSERT_TRUE(d.bundle);
    EXPECT_EQ(d.bundle->Name(), "location1");
    EXPECT_EQ(d.bundle->ScenePaths(), std::vector<std::string>{"Location_1"});
    // The valid asset is listed although no such texture was added to the catalogue in this test;
    // the bad entry is missing from the list.
    EXPECT_EQ(d.bundle->AssetPaths(), std::vector<std::string>{"assets/l1/window1.png"});
    EXPECT_TRUE(Logs().ContainsSubstring("asset 'assets/l1/bad.png' names no catalogue asset"));
}

// A request that must yield no bundle. A file that is present but can't be parsed counts as
// Failed; unknown, hidden, empty and outside names count as Unavailable.
struct Refused
{
    const char* name;
    const char* bundle;
    BundleDeliveryStatus status;
};

class RefusedBundles : public LocalContentDeliveryTest, public ::testing::WithParamInterface<Refused>
{
};

TEST_P(RefusedBundles, AnswerWithoutABundle)
{
    BundleDelivery d = Request(GetParam().bundle);
    EXPECT_EQ(d.status, GetParam().status);
    EXPECT_FALSE(d.bundle);
}

// The last argument names the tests from the name field. The bundle strings wouldn't do, since
// test names can't be empty or hold dots and slashes.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedBundles,
                         ::testing::Values(Refused{"Unknown", "location9", BundleDeliveryStatus::Unavailable},
                                           Refused{"Broken", "broken", BundleDeliveryStatus::Failed},
                                           Refused{"OutsideTheFolder", "../secret", BundleDeliveryStatus::Unavailable},
                                           Refused{"Hidden", ".location1", BundleDeliveryStatus::Unavailable},
                                           Refused{"Empty", "", BundleDeliveryStatus::Unavailable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalContentDeliveryTest, AssetsLoadFromTheBundleUntilItIsUnloaded)
{
    // The bundle maps a path to a catalogue name, so the texture must be in the catalogue under
    // "l1_window1" before it is loaded.
    AssetCatalog::Get().Add(std::make_shared<Texture>("l1_window1", 4, 4));
    std::shared_ptr<ContentBundle> bundle = Request("location1").bundle;
    ASSERT_TRUE(bundle);
    std::shared_ptr<Texture> now = bundle->LoadAsset<Texture>("assets/l1/window1.png");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->Name(), "l1_window1");

    std::shared_ptr<BundleAssetRequest> later = bundle->LoadAssetAsync<Texture>("assets/l1/window1.png");
    // Even an asset that was just loaded directly is not handed over until the next frame.
    EXPECT_FALSE(later->Done());
    E().Step();
    ASSERT_TRUE(later->Done());
    // Both ways of loading must give the same object, not two equal textures.
    EXPECT_EQ(later->As<Texture>(), now);

    EXPECT_FALSE(bundle->LoadAsset<Texture>("assets/l1/none.png"));
    bundle->Unload(true);
    EXPECT_TRUE(bundle->IsUnloaded());
    // The same path worked above. After the unload it gives null and leaves a message in the log,
    // though the bundle object itself is still held.
    EXPECT_FALSE(bundle->LoadAsset<Texture>("assets/l1/window1.png"));
    EXPECT_TRUE(Logs().ContainsSubstring("bundle 'location1' is unloaded"));
}

TEST_F(LocalContentDeliveryTest, CacheCompressionIsASetting)
{
    EXPECT_FALSE(LocalContentDelivery::Get().CacheCompression());
    LocalContentDelivery::Get().SetCacheCompression(true);
    EXPECT_TRUE(LocalContentDelivery::Get().CacheCompression());
}

} // namespace
