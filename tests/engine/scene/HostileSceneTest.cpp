// Scene files that are broken on purpose: each gives its log lines and the scene still loads.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class HostileSceneTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        _content = testing_support::TempDir("content");
        UseContent(_content);
    }
    // Loads a scene of the given objects (a JSON list's inside) and steps a few frames.
    bool Load(const std::string& objects)
    {
        // The objects text goes between the brackets unescaped, so a caller may pass several
        // objects parted by commas. The same file is written over on each call.
        testing_support::WriteFile(_content + "/scenes/Hostile.json", "{\"objects\": [" + objects + "]}");
        bool loaded = E().Scenes().LoadSceneNow("Hostile") != nullptr;
        // The frames run after the load result is taken, so errors that arise from stepping are
        // also in the log when the caller counts them.
        E().Step(3);
        return loaded;
    }
    std::string _content;
};

// name becomes the test's suffix through the generator below, so googletest needs it to be unique
// and made of letters, digits or underscores.
struct PoseCase
{
    const char* name;
    const char* object; // a body on a box, with one broken pose field
};

// HostileSceneTest is not a parameterised fixture itself, so WithParamInterface is added to
// provide GetParam.
class NonFinitePose : public HostileSceneTest, public ::testing::WithParamInterface<PoseCase>
{
};

TEST_P(NonFinitePose, KeepsTheDefaultWithOneErrorAndThePhysicsRuns)
{
    ASSERT_TRUE(Load(GetParam().object));
    // One error for the load and its three frames together: a bad value reported again in each
    // frame would raise the count.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 1u) << ::testing::PrintToString(Logs().Texts());
    GameObject* box = GameObject::Find("Box");
    ASSERT_NE(box, nullptr);
    const Vector3 p = box->GetTransform()->position();
    const Vector3 s = box->GetTransform()->lossyScale();
    // isfinite is false for NaN as well as for both infinities, so either kind of leftover fails
    // here.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(s.x) && std::isfinite(s.y));
}

// The compiler joins neighbouring string literals, so extra must be a literal too, holding JSON
// members without a trailing comma. With "rotation": 1e300 the text becomes {"name": "Box",
// "rotation": 1e300, "components": [...]}.
#define BODY(extra) R"({"name": "Box", )" extra R"(, "components": [{"type": "Engine.BoxCollider2D"}, {"type": "Engine.Rigidbody2D"}]})"

// The largest float is about 3.4e38 and the largest double about 1.8e308, so 1e39, 1e300 and 1e308
// all fit a double but overflow a float. In the last case the box's own position is fine and the
// overflow sits in its parent.
INSTANTIATE_TEST_SUITE_P(
    Scene, NonFinitePose,
    ::testing::Values(PoseCase{"PositionOverflowsAFloat", BODY(R"("position": [1e308, 0])")},
                      PoseCase{"NegativeOverflow", BODY(R"("position": [0, -1e308, 0])")},
                      PoseCase{"PositionObjectForm", BODY(R"("position": {"x": 1e39})")},
                      PoseCase{"RotationNumber", BODY(R"("rotation": 1e300)")},
                      PoseCase{"RotationVector", BODY(R"("rotation": [0, 0, -1e300])")},
                      PoseCase{"ScaleNumber", BODY(R"("scale": 1e308)")},
                      PoseCase{"ScaleVector", BODY(R"("scale": [1, 1e308])")},
                      PoseCase{"ParentPosition",
                               R"({"name": "Parent", "position": [1e308, 1], "children": [)" BODY(R"("position": [0, 0])") "]}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileSceneTest, APoseThatBecomesNonFiniteAtRunTimeStaysOutOfThePhysicsWorld)
{
    ASSERT_TRUE(Load(BODY(R"("position": [0, 0])")));
    GameObject* box = GameObject::Find("Box");
    box->GetTransform()->SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    E().Step(3);
    // A second bad pose straight after the first: NaN and infinity together may add just one error
    // to the count below.
    box->GetTransform()->SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
    E().Step(3);
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->MovePosition({std::numeric_limits<float>::infinity(), 1});
    rb->SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0});
    E().Step(3);
    // One line for the object's pose, one for each refused motion.
    EXPECT_EQ(Logs().Count(LogLevel::Error), 3u) << ::testing::PrintToString(Logs().Texts());
    // A finite position must take effect again within one frame, which shows that the bad values
    // did not stick to the object.
    box->GetTransform()->SetPosition({2, 0, 0});
    E().Step(1);
    EXPECT_NEAR(box->GetTransform()->position().x, 2.0f, 1e-3f);
}

// value is raw JSON placed right after the name key, so "12" gives {"name": 12, ...}. Text would
// need its own quotes inside the literal.
struct NameCase
{
    const char* name;
    const char* value;
};

class WrongNameType : public HostileSceneTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(WrongNameType, LoadsUnderTheDefaultNameWithOneError)
{
    ASSERT_TRUE(Load(std::string(R"({"name": )") + GetParam().value + R"(, "children": [{"name": "Child"}]})"));
    auto errors = Logs().Texts(LogLevel::Error);
    // This must be an ASSERT, as errors[0] is read next and an empty list would make that invalid.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("name must be text"), std::string::npos) << errors[0];
    EXPECT_NE(GameObject::Find("GameObject"), nullptr);
    EXPECT_NE(GameObject::Find("Child"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scene, WrongNameType,
                         ::testing::Values(NameCase{"Number", "12"}, NameCase{"Null", "null"},
                                           NameCase{"Array", "[\"a\"]"}, NameCase{"Object", "{\"a\": 1}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Objects nested `depth` deep, each called "N".
std::string Nested(int depth)
{
    // Nested(2) gives {"name": "N", "children": [{"name": "N", "children": []}]}: the openers come
    // first, then as many closers, and the innermost list stays empty.
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i)
        s += "]}";
    return s;
}

TEST_F(HostileSceneTest, DeepNestingIsCutWithOneErrorAndTheRestLoads)
{
    // After is a sibling that follows the deep tree, so finding it shows that cutting the tree
    // does not end the reading of the list.
    ASSERT_TRUE(Load(Nested(10000) + R"(, {"name": "After"})"));
    auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("nest deeper than"), std::string::npos) << errors[0];
    EXPECT_NE(GameObject::Find("After"), nullptr);
}

TEST_F(HostileSceneTest, ADeepValueInAnErrorIsSummarised)
{
    // The value is 200,000 characters long, so a message under 300 characters cannot be quoting it
    // whole.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    ASSERT_TRUE(Load(R"({"name": "Holder", "position": )" + deep + "}"));
    auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 300u) << errors[0];
}

TEST_F(HostileSceneTest, DataThatLoadsButNotAsWrittenGivesOneWarningEach)
{
    ASSERT_TRUE(Load(R"({"name": "Far", "layer": 40},
        {"name": "Negative", "layer": -1},
        {"name": "Body", "components": [{"type": "Engine.Rigidbody2D", "fields": {"bodyType": 7}}]},
        {"name": "Bases", "components": [{"type": "Engine.Component"}, {"type": "Engine.Behaviour"}]})"));
    auto warnings = Logs().Texts(LogLevel::Warning);
    // Two layers out of range, one unknown body type and two base classes used as components make
    // five.
    EXPECT_EQ(warnings.size(), 5u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
    EXPECT_EQ(GameObject::Find("Far")->Layer(), 0);
    EXPECT_EQ(GameObject::Find("Negative")->Layer(), 0);
    EXPECT_EQ(GameObject::Find("Body")->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D{});
    EXPECT_EQ(GameObject::Find("Bases")->GetComponents<Component>().size(), 1u); // the transform only
}

TEST_F(HostileSceneTest, ACrowdOfCollidersOnOneSpotGivesOneWarningAndKeepsRunning)
{
    std::string objects;
    // The objects have no position, so all 300 boxes share one spot and can form up to 300 * 299 /
    // 2 = 44,850 pairs. The comma goes before each object but the first.
    for (int i = 0; i < 300; ++i)
        objects += std::string(i ? ", " : "") + R"({"name": "Box", "components": [{"type": "Engine.BoxCollider2D"}, {"type": "Engine.Rigidbody2D"}]})";
    ASSERT_TRUE(Load(objects));
    // With the three frames in Load this makes 33, and the single warning below has to cover them
    // all.
    E().Step(30);
    auto warnings = Logs().Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("touching collider pairs"), std::string::npos) << warnings[0];
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
}

} // namespace
