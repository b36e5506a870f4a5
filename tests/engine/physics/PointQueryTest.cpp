/*
 * Checks which collider wins a point or ray query in a small hand-written scene, and how layer
 * names are read from content. PointQueryTest writes a layer file and the scene to a temporary
 * folder, points the engine at it and loads the scene. That order matters because the scene gives
 * its layers by name. NameAt turns a query into an object name, which the tests compare before and
 * after changing flags, layers, transforms or the trigger setting. LayerNamesTest uses content of
 * its own and counts log entries to see how bad names are handled.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Pairs of colliders at the same spot, each pair showing one rule: the query must skip the first
// (disabled, inactive, other layer) or rank the second above the first (nearer, later in scene order).
const char* kScene = R"({"objects": [
    {"name": "Back", "layer": "Clickable", "position": [0, 0, 0],
     "components": [{"type": "BoxCollider2D", "fields": {"size": [4, 4]}}]},
    {"name": "Front", "layer": "Clickable", "position": [0, 0, -1],
     "components": [{"type": "CircleCollider2D", "fields": {"radius": 1}}]},

    {"name": "Parent", "layer": "Clickable", "position": [5, 0, 0],
     "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 2]}}],
     "children": [{"name": "Child", "layer": "Clickable",
                   "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]}]},
    {"name": "SiblingA", "layer": "Clickable", "position": [10, 0, 0],
     "components": [{"type": "BoxCollider2D"}]},
    {"name": "SiblingB", "layer": "Clickable", "position": [10, 0, 0],
     "components": [{"type": "BoxCollider2D"}]},

    {"name": "Disabled", "layer": "Clickable", "position": [-5, 0, -5],
     "components": [{"type": "BoxCollider2D", "enabled": false}]},
    {"name": "BehindDisabled", "layer": "Clickable", "position": [-5, 0, 0],
     "components": [{"type": "BoxCollider2D"}]},
    {"name": "Inactive", "layer": "Clickable", "position": [-10, 0, -5], "active": false,
     "components": [{"type": "BoxCollider2D"}]},
    {"name": "BehindInactive", "layer": "Clickable", "position": [-10, 0, 0],
     "components": [{"type": "BoxCollider2D"}]},
    {"name": "Ground", "layer": "Map", "position": [15, 0, -5],
     "components": [{"type": "PolygonCollider2D", "fields": {"points": [[-1, -1], [1, -1], [0, 1]]}}]},
    {"name": "BehindGround", "layer": "Clickable", "position": [15, 0, 0],
     "components": [{"type": "BoxCollider2D"}]}
]})";

// Loads the scene afresh for each test, so a test may move, disable or destroy what it finds by
// name without putting it back.
class PointQueryTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const std::string content = testing_support::TempDir("content");
        testing_support::WriteFile(content + "/project/layers.json",
                                   R"({"layers": {"8": "Clickable", "9": "Map"}})");
        testing_support::WriteFile(content + "/scenes/Points.json", kScene);
        // Reads the layer names as well: LayerNamesTest counts their errors right after this same
        // call. The files therefore have to be written first.
        UseContent(content);
        ASSERT_NE(E().Scenes().LoadSceneNow("Points"), nullptr);
        // An unknown layer name is logged as an error and leaves its object on layer 0, where
        // these masks would miss it. Stopping here shows the cause instead of a row of wrong
        // winners.
        ASSERT_EQ(Logs().Count(LogLevel::Error), 0u) << ::testing::PrintToString(Logs().Texts());
        // Looked up after the content is in use, since the name means nothing before that. Layer 8
        // gives the mask 256.
        clickable = LayerMask::GetMask("Clickable");
    }

    // Gives an empty string when nothing is hit, so a miss can be compared in the same way as a
    // name.
    static std::string NameAt(Vector2 p, int32_t mask)
    {
        Collider2D* c = Physics2D::OverlapPoint(p, mask);
        return c ? c->GetGameObject()->Name() : "";
    }

    // A mask of 0 matches no layer until SetUp fills it in.
    int32_t clickable = 0;
};

struct PointCase
{
    Vector2 point;
    const char* layers; // "Clickable", "Map" or "Both"
    // An empty string means that nothing may be hit.
    const char* expected;
};

TEST_F(PointQueryTest, SkipsWhatCannotBeHitAndPicksTheDocumentedWinner)
{
    EXPECT_EQ(LayerMask::NameToLayer("Clickable"), 8);
    EXPECT_EQ(GameObject::Find("Ground")->Layer(), 9);
    const int32_t both = LayerMask::GetMask({"Clickable", "Map"});
    // The points are chosen by the shapes' edges. (1.5, 1.5) is about 2.12 from the centre,
    // outside Front's radius of 1 but inside Back's square, which reaches 2. At x = 5.8 the child
    // has ended at 5.5 and the parent goes on to 6. In the triangle, the right side is only 0.05
    // from the middle at height 0.9, so 0.9 across is well outside.
    const PointCase cases[] = {
        {{0.0f, 0.0f}, "Clickable", "Front"},           // nearer the camera (lower z)
        {{1.5f, 1.5f}, "Clickable", "Back"},            // outside the circle
        {{5.0f, 0.0f}, "Clickable", "Child"},           // same z: the child lies on its parent
        {{5.8f, 0.0f}, "Clickable", "Parent"},
        {{10.0f, 0.0f}, "Clickable", "SiblingB"},       // same z: the later sibling
        {{-5.0f, 0.0f}, "Clickable", "BehindDisabled"}, // the disabled collider is never hit
        {{-10.0f, 0.0f}, "Clickable", "BehindInactive"},
        {{15.0f, 0.0f}, "Clickable", "BehindGround"},   // "Map" is outside the mask
        {{15.0f, 0.0f}, "Map", "Ground"},
        {{15.0f, 0.0f}, "Both", "Ground"},
        {{15.9f, 0.9f}, "Map", ""},                     // inside the box's square, outside the triangle
        {{30.0f, 0.0f}, "Both", ""},
    };
    for (const PointCase& c : cases)
    {
        const std::string layers = c.layers;
        // "Both" is a word of this table and not a layer, so it is swapped for the joined mask
        // before GetMask could look it up.
        const int32_t mask = layers == "Both" ? both : LayerMask::GetMask(c.layers);
        EXPECT_EQ(NameAt(c.point, mask), c.expected) << "at " << c.point << " on " << layers;
        // A ray of zero direction is the same point query.
        RaycastHit2D hit = Physics2D::Raycast(c.point, {0, 0}, Physics2D::Infinity, mask);
        EXPECT_EQ(hit ? hit.transform()->GetGameObject()->Name() : "", c.expected) << "ray at " << c.point;
    }
    // Every hit, winner first.
    auto all = Physics2D::OverlapPointAll({0, 0}, clickable);
    // Stops on a wrong count because the next lines index both entries.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->GetGameObject()->Name(), "Front");
    EXPECT_EQ(all[1]->GetGameObject()->Name(), "Back");
}

// Nothing here steps the engine or advances time, so each query has to see the change made just
// before it.
TEST_F(PointQueryTest, QueriesFollowEnableFlagsActivationAndTransformsWithoutAStep)
{
    // Disabled is still off at this spot, so switching off the box behind it leaves nothing to
    // hit.
    GameObject::Find("BehindDisabled")->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(NameAt({-5, 0}, clickable), "");
    GameObject* disabled = GameObject::Find("Disabled");
    disabled->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(NameAt({-5, 0}, clickable), "Disabled");
    // The collider itself stays enabled; the inactive object is enough to hide it.
    disabled->SetActive(false);
    EXPECT_EQ(NameAt({-5, 0}, clickable), "");

    GameObject* front = GameObject::Find("Front");
    // Moves the circle's centre 2.12 from the origin, beyond its radius, so Back alone is left
    // there. At (1.5, 1.5) both shapes overlap, and Front wins by its lower z.
    front->GetTransform()->SetPosition({1.5f, 1.5f, -1.0f});
    EXPECT_EQ(NameAt({0, 0}, clickable), "Back");
    EXPECT_EQ(NameAt({1.5f, 1.5f}, clickable), "Front");
    // The offset moves the shape; a changed layer takes the object out of the mask.
    front->GetComponent<Collider2D>()->SetOffset({-1.5f, -1.5f});
    // The offset cancels the move: 1.5 - 1.5 brings the circle's centre back to the origin while
    // the object stays where it was.
    EXPECT_EQ(NameAt({0, 0}, clickable), "Front");
    front->SetLayer(LayerMask::NameToLayer("Map"));
    EXPECT_EQ(NameAt({0, 0}, clickable), "Back");

    // Being destroyed counts as gone at once, before the end of the frame removes it.
    Engine::Destroy(GameObject::Find("Back"));
    // This point lies in the corner of Back's square, which reaches 2, and no other collider on
    // the clickable layer covers it.
    EXPECT_EQ(NameAt({1.9f, 1.9f}, clickable), "");
}

TEST_F(PointQueryTest, TriggersAreHitUnlessQueriesAreToldToSkipThem)
{
    auto* box = GameObject::Find("SiblingB")->GetComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    EXPECT_EQ(NameAt({10, 0}, clickable), "SiblingB");
    // Set for queries as a whole and not for this box. SiblingA has the same place and is no
    // trigger, so it takes over.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(NameAt({10, 0}, clickable), "SiblingA");
}

TEST_F(PointQueryTest, RaysReportTheNearestSurfaceFirst)
{
    // From the left of the "Back" square towards +x: Back's edge at x = -2 comes before Front's at -1.
    auto hits = Physics2D::RaycastAll({-3.0f, 1.5f}, {1, 0}, Physics2D::Infinity, clickable);
    ASSERT_GE(hits.size(), 1u);
    EXPECT_EQ(hits[0].transform()->GetGameObject()->Name(), "Back");
    // From x = -3 to the face at x = -2 is a distance of 1, and the normal points back towards the
    // start of the ray.
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    // A limited length stops short of it.
    EXPECT_FALSE(Physics2D::Raycast({-3.0f, 1.5f}, {1, 0}, 0.5f, clickable));
    // An unlimited ray that passes every collider by hits nothing.
    EXPECT_FALSE(Physics2D::Raycast({-3.0f, 1.5f}, {-1, 0}, Physics2D::Infinity, clickable));
    // For RaycastAll a miss is an empty list. The ray starts far above the scene and goes further
    // up.
    EXPECT_TRUE(Physics2D::RaycastAll({-3.0f, 100.0f}, {0, 1}, Physics2D::Infinity, clickable).empty());
}

// Sets up no content, so each test decides whether there is a layer file and what it holds.
class LayerNamesTest : public testing_support::EngineTest
{
};

TEST_F(LayerNamesTest, NamesComeFromContentAndBadEntriesAreSkippedWithOneLineEach)
{
    const std::string content = testing_support::TempDir("content");
    testing_support::WriteFile(content + "/project/layers.json", R"({"layers": {
        "11": "Clickable", "8": "Clickable", "40": "TooHigh", "x": "NotANumber", "10": 5, "12": "Map"}})");
    testing_support::WriteFile(content + "/scenes/Named.json", R"({"objects": [
        {"name": "A", "layer": "Map"}, {"name": "B", "layer": "Nowhere"}, {"name": "C", "layer": 3}]})");
    UseContent(content);
    // One error for each bad entry: the second "Clickable", the number 40 that is beyond the 32
    // bits of a mask, the key that is no number, and the name that is no string. The good entry
    // for 12 still counts.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 4u) << ::testing::PrintToString(Logs().Texts());
    // Of two layers with the same name the lower number keeps it, although 11 stands first in the
    // text. Layer 11 is then left without a name.
    EXPECT_EQ(LayerMask::NameToLayer("Clickable"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Map"), 12);
    EXPECT_EQ(LayerMask::LayerToName(11), "");
    // This name is not in the file: the engine brings it along, and loading content does not
    // remove it.
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::GetMask({"Clickable", "Map"}), (1 << 8) | (1 << 12));

    ASSERT_NE(E().Scenes().LoadSceneNow("Named"), nullptr);
    EXPECT_EQ(GameObject::Find("A")->Layer(), 12);
    // An unknown name falls back to layer 0, while a plain number, as for C, is taken as it
    // stands.
    EXPECT_EQ(GameObject::Find("B")->Layer(), 0);
    EXPECT_EQ(GameObject::Find("C")->Layer(), 3);
    // The log has not been cleared, so this is the four errors from the layer file plus one for
    // "Nowhere".
    EXPECT_EQ(Logs().Count(LogLevel::Error), 5u) << ::testing::PrintToString(Logs().Texts());
}

TEST_F(LayerNamesTest, WithoutTheFileOnlyTheEngineLayersAreNamed)
{
    UseContent(testing_support::TempDir("empty"));
    // A content folder without a layer file is allowed and is not an error.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    // -1 means that there is no such layer, so a result has to be checked before it is used as a
    // shift count.
    EXPECT_EQ(LayerMask::NameToLayer("Clickable"), -1);
    // For an unknown name GetMask gives a mask that matches nothing, instead of shifting by -1.
    EXPECT_EQ(LayerMask::GetMask("Clickable"), 0);
    // One warning in total, although the unknown name has been looked up twice by now.
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
}

// Without a call to UseContent, the names come from the content the engine already has. The
// numbers are left open; the names just have to exist.
TEST_F(LayerNamesTest, TheGamesContentNamesItsLayers)
{
    EXPECT_GE(LayerMask::NameToLayer("Clickable"), 0);
    EXPECT_GE(LayerMask::NameToLayer("Map"), 0);
}

} // namespace
