#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/backend/FrameBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class FrameBuilderTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Test");
        Screen::SetResolution(800, 600);
    }

    Camera* MakeCamera(Vector3 position, float size)
    {
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        c->backgroundColor = {0.1f, 0.2f, 0.3f, 0.0f};
        return c;
    }

    GameObject* MakeObject(const char* name, Vector3 position)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(position);
        return o;
    }

    DrawList Build(bool debug = false)
    {
        DrawList list;
        _builder.SetDebugOverlay(debug);
        _builder.Build(list, 800, 600);
        return list;
    }

    std::vector<std::string> FillOwners(const DrawList& list)
    {
        std::vector<std::string> out;
        for (const DrawCommand& c : list.Commands())
            if (c.kind == DrawKind::Fill)
                out.push_back(c.owner);
        return out;
    }

    FrameBuilder _builder;
};

void ExpectRect(Rect r, float x0, float y0, float x1, float y1)
{
    EXPECT_NEAR(r.xMin(), x0, 0.01f);
    EXPECT_NEAR(r.yMin(), y0, 0.01f);
    EXPECT_NEAR(r.xMax(), x1, 0.01f);
    EXPECT_NEAR(r.yMax(), y1, 0.01f);
}

TEST_F(FrameBuilderTest, PlaceholderLandsWhereTheMainCameraShowsTheObject)
{
    // 600 px for 10 units: 60 px per unit; the camera at (1, 0) puts world x = 1 at the centre.
    MakeCamera({1, 0, -10}, 5);
    GameObject* box = MakeObject("Crate", {3, 1, 0});
    box->GetTransform()->SetLocalScale({2, 1, 1});
    DrawList list = Build();

    EXPECT_EQ(list.Background(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    const DrawCommand* fill = list.Find("Crate", DrawKind::Fill);
    ASSERT_NE(fill, nullptr);
    // centre (400 + 2 * 60, 300 + 60), two units wide, one high
    ExpectRect(DrawList::Bounds(fill->points), 460, 330, 580, 390);
    EXPECT_NE(list.Find("Crate", DrawKind::Outline), nullptr);
    const DrawCommand* label = list.Find("Crate", DrawKind::Text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Crate");
    EXPECT_NEAR(label->points[0].x, 520, 0.01f);
    EXPECT_NEAR(label->points[0].y, 360, 0.01f);
    EXPECT_EQ(list.Find("Main Camera", DrawKind::Fill), nullptr) << "cameras are not drawn";
}

TEST_F(FrameBuilderTest, ChildPlaceholdersFollowParentRotationAndScale)
{
    MakeCamera({0, 0, -10}, 5);
    GameObject* parent = MakeObject("Arm", {0, 0, 0});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* hand = GameObject::Create("Hand");
    hand->GetTransform()->SetParent(parent->GetTransform(), false);
    hand->GetTransform()->SetLocalPosition({2, 0, 0});
    DrawList list = Build();
    const DrawCommand* fill = list.Find("Arm/Hand", DrawKind::Fill);
    ASSERT_NE(fill, nullptr);
    // turned a quarter: local (2, 0) is world (0, 2)
    ExpectRect(DrawList::Bounds(fill->points), 370, 390, 430, 450);
}

TEST_F(FrameBuilderTest, WithoutACameraTheDefaultViewIsCentredOnTheOrigin)
{
    MakeObject("Lamp", {-1, -2, 0});
    DrawList list = Build();
    const DrawCommand* fill = list.Find("Lamp", DrawKind::Fill);
    ASSERT_NE(fill, nullptr);
    ExpectRect(DrawList::Bounds(fill->points), 310, 150, 370, 210);
}

TEST_F(FrameBuilderTest, FarObjectsComeFirstAndInactiveOnesNotAtAll)
{
    MakeCamera({0, 0, -10}, 5);
    MakeObject("Near", {0, 0, -1});
    MakeObject("Far", {0, 0, 5});
    MakeObject("Middle A", {0, 0, 0});
    MakeObject("Middle B", {0, 0, 0});
    MakeObject("Hidden", {0, 0, 0})->SetActive(false);
    GameObject* parentOff = MakeObject("Off", {0, 0, 0});
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(parentOff->GetTransform());
    parentOff->SetActive(false);

    EXPECT_EQ(FillOwners(Build()), (std::vector<std::string>{"Far", "Middle A", "Middle B", "Near"}));
}

TEST_F(FrameBuilderTest, TinyObjectsStillShowAndColoursFollowNames)
{
    MakeCamera({0, 0, -10}, 5);
    MakeObject("Dot", {0, 0, 0})->GetTransform()->SetLocalScale({0.001f, 0.001f, 1});
    DrawList list = Build();
    const DrawCommand* fill = list.Find("Dot", DrawKind::Fill);
    ASSERT_NE(fill, nullptr);
    Rect r = DrawList::Bounds(fill->points);
    EXPECT_GE(r.width, 4.0f);
    EXPECT_GE(r.height, 4.0f);

    EXPECT_EQ(FrameBuilder::PlaceholderColor("Door"), FrameBuilder::PlaceholderColor("Door"));
    EXPECT_NE(FrameBuilder::PlaceholderColor("Door"), FrameBuilder::PlaceholderColor("Dog"));
}

TEST_F(FrameBuilderTest, PaintersRunInTheirLayersAndTheDebugOnesOnlyWithTheOverlay)
{
    MakeObject("Thing", {0, 0, 0});
    std::vector<std::string> calls;
    _builder.AddPainter(PaintLayer::Debug, [&](PaintContext& ctx) {
        calls.push_back("debug");
        ctx.list.Line({0, 0}, {10, 10}, Color::White());
    });
    int screen = _builder.AddPainter(PaintLayer::Screen, [&](PaintContext& ctx) {
        calls.push_back("screen");
        ctx.list.Fill(DrawList::Box({0, 0, 800, 600}), Color::Black().WithAlpha(0.5f));
    });
    _builder.AddPainter(PaintLayer::World, [&](PaintContext&) { calls.push_back("world"); });

    DrawList plain = Build(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "screen"}));
    // the screen layer covers the world objects
    EXPECT_EQ(FillOwners(plain), (std::vector<std::string>{"Thing", ""}));

    calls.clear();
    DrawList debug = Build(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "screen", "debug"}));
    EXPECT_NE(debug.Find("debug", DrawKind::Text), nullptr) << "the overlay shows its status lines";
    EXPECT_EQ(plain.Find("debug", DrawKind::Text), nullptr);

    calls.clear();
    _builder.RemovePainter(screen);
    Build(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"world"}));
}

TEST_F(FrameBuilderTest, AFailingPainterIsDroppedWithOneLine)
{
    int calls = 0;
    _builder.AddPainter(PaintLayer::World, [&](PaintContext&) {
        ++calls;
        throw std::runtime_error("broken");
    });
    Build();
    Build();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Logs().ContainsSubstring("broken"));
}

} // namespace
