// What a frame would draw, checked on the draw list (no display needed).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/backend/DebugOverlay.h"
#include "engine/backend/FrameBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Builds small scenes in an 800 x 600 view and collects the resulting draw list. Positions in that
// list are pixels with y pointing up. With a camera size of 5, ten world units fill the 600
// pixels, so one unit is 60 pixels and world (0, 0) under a centred camera is pixel (400, 300).
class FrameBuilderTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        _scene = E().Scenes().CreateScene("Test");
        Screen::SetResolution(800, 600);
    }

    // The size is half the visible height in world units. The tag marks the camera as the main
    // one.
    Camera* MakeCamera(Vector3 position, float size)
    {
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        // The alpha of zero is deliberate: the test of the background expects the frame to come
        // out opaque all the same.
        c->backgroundColor = {0.1f, 0.2f, 0.3f, 0.0f};
        return c;
    }

    // An object with a sprite renderer but no sprite: a placeholder one unit across.
    GameObject* MakeObject(const char* name, Vector3 position, int sortingOrder = 0)
    {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(position);
        o->AddComponent<SpriteRenderer>()->SetSortingOrder(sortingOrder);
        return o;
    }

    // The objects are built into the test's scene first and activated together afterwards, so
    // parents and children all exist by the time any of them wakes.
    void Load(const char* json)
    {
        SceneLoader::ReleaseAndActivate(SceneLoader::Build(nlohmann::json::parse(json), "scenes/Test.json", *_scene));
    }

    // The overlay flag is set on every call, so a debug build does not carry over into the next
    // one. The builder itself is kept, and with it the painters a test has added.
    DrawList Build(bool debug = false)
    {
        DrawList list;
        _builder.SetDebugOverlay(debug);
        _builder.Build(list, 800, 600);
        return list;
    }

    // Returns owners in drawing order, later ones on top. An owner appears once for each command
    // of that kind, so comparing the whole list also catches extra commands.
    static std::vector<std::string> Owners(const DrawList& list, DrawKind kind)
    {
        std::vector<std::string> out;
        for (const DrawCommand& c : list.Commands())
            if (c.kind == kind)
                out.push_back(c.owner);
        return out;
    }

    Scene* _scene = nullptr;
    FrameBuilder _builder;
};

// Takes the four edges in pixels, left, bottom, right, top, and not a width and height.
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
    GameObject::Create("Manager"); // nothing to look at
    DrawList list = Build();

    // The colour is the camera's, with its alpha of zero replaced by one.
    EXPECT_EQ(list.Background(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    const DrawCommand* fill = list.Find("Crate", DrawKind::Fill);
    ASSERT_NE(fill, nullptr);
    // centre (400 + 2 * 60, 300 + 60), two units wide, one high
    ExpectRect(DrawList::Bounds(fill->points), 460, 330, 580, 390);
    EXPECT_NE(list.Find("Crate", DrawKind::Outline), nullptr);
    const DrawCommand* label = list.Find("Crate", DrawKind::Text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Crate");
    // Placeholder names are drawn with a shadow; the interface test below expects its own text
    // without one.
    EXPECT_TRUE(label->shadow);
    EXPECT_NEAR(label->points[0].x, 520, 0.01f);
    EXPECT_NEAR(label->points[0].y, 360, 0.01f);
    EXPECT_EQ(list.Find("Main Camera", DrawKind::Fill), nullptr) << "cameras are not drawn";
    EXPECT_EQ(list.Find("Manager", DrawKind::Fill), nullptr) << "an object without a look is not drawn";
}

TEST_F(FrameBuilderTest, ChildPlaceholdersFollowParentRotationAndScale)
{
    MakeCamera({0, 0, -10}, 5);
    GameObject* parent = MakeObject("Arm", {0, 0, 0});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* hand = MakeObject("Hand", {0, 0, 0});
    hand->GetTransform()->SetParent(parent->GetTransform(), false);
    // Set after the parent, so the two units are measured along the arm's turned x axis. The child
    // ends up two units above the arm, at pixel (400, 420).
    hand->GetTransform()->SetLocalPosition({2, 0, 0});
    DrawList list = Build();
    // The owner of a command is the object's path from the root, so a child is looked up with its
    // parent's name in front.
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
    // The centre is (400 - 60, 300 - 2 * 60) = (340, 180), so the default view also shows ten
    // units over the height, just like a camera of size 5.
    ExpectRect(DrawList::Bounds(fill->points), 310, 150, 370, 210);
}

TEST_F(FrameBuilderTest, SortingOrderThenFarZThenCreationAndInactiveOnesNotAtAll)
{
    MakeCamera({0, 0, -10}, 5);
    MakeObject("Front", {0, 0, 5}, 2); // far away, but sorted in front
    // Near is made before Far, so creation order alone would give the wrong result. The two Middle
    // objects share order and depth, and only for them does creation decide.
    MakeObject("Near", {0, 0, -1});
    MakeObject("Far", {0, 0, 5});
    MakeObject("Middle A", {0, 0, 0});
    MakeObject("Middle B", {0, 0, 0});
    // The nearest object of all, yet drawn first, because its sorting order counts before its
    // depth.
    MakeObject("Back", {0, 0, -5}, -1);
    MakeObject("Hidden", {0, 0, 0})->SetActive(false);
    GameObject* parentOff = MakeObject("Off", {0, 0, 0});
    // The child is active itself and drops out only through its parent. Together with Hidden and
    // Disabled this covers three ways of not being drawn: own state, parent's state and renderer
    // switched off.
    MakeObject("Child", {0, 0, 0})->GetTransform()->SetParent(parentOff->GetTransform());
    parentOff->SetActive(false);
    MakeObject("Disabled", {0, 0, 0})->GetComponent<SpriteRenderer>()->SetRendererEnabled(false);

    EXPECT_EQ(Owners(Build(), DrawKind::Fill),
              (std::vector<std::string>{"Back", "Far", "Middle A", "Middle B", "Near", "Front"}));
}

TEST_F(FrameBuilderTest, TinyObjectsStillShowAndColoursFollowNames)
{
    MakeCamera({0, 0, -10}, 5);
    // At 60 pixels per unit this is 0.06 pixels across, far too small to see, so the painter has
    // to enlarge it to at least 4.
    MakeObject("Dot", {0, 0, 0})->GetTransform()->SetLocalScale({0.001f, 0.001f, 1});
    DrawList list = Build();
    const DrawCommand* fill = list.Find("Dot", DrawKind::Fill);
    ASSERT_NE(fill, nullptr);
    Rect r = DrawList::Bounds(fill->points);
    EXPECT_GE(r.width, 4.0f);
    EXPECT_GE(r.height, 4.0f);

    // The colour is worked out from the name alone, so an object keeps it from frame to frame and
    // from run to run.
    EXPECT_EQ(ObjectPainter::PlaceholderColor("Door"), ObjectPainter::PlaceholderColor("Door"));
    EXPECT_NE(ObjectPainter::PlaceholderColor("Door"), ObjectPainter::PlaceholderColor("Dog"));
}

TEST_F(FrameBuilderTest, SpritesShowTheirPartOfTheTextureMirroredOrAPlaceholderWithoutAFile)
{
    MakeCamera({0, 0, -10}, 5);
    std::string file = testing_support::TempDir("sprites") + "/atlas.png";
    // The draw list only refers to the file, so it has to exist but need not be an image. The size
    // comes from the numbers given to the texture.
    testing_support::WriteFile(file, "not read here");
    auto atlas = std::make_shared<Texture2D>("atlas", 400, 100, file);
    // The right half of the atlas, pivot at the bottom centre, 100 px per unit: 2 x 1 units.
    auto lamp = std::make_shared<Sprite>("lamp", atlas, Rect(200, 0, 200, 100), Vector2{0.5f, 0.0f}, 100.0f);
    auto lost = std::make_shared<Sprite>("lost", std::make_shared<Texture2D>("gone", 50, 50, "/nonexistent.png"),
                                         Rect(0, 0, 50, 50), Vector2{0.5f, 0.5f}, 50.0f);

    GameObject* a = MakeObject("Lamp", {1, 1, 0});
    a->GetComponent<SpriteRenderer>()->SetSprite(lamp);
    a->GetComponent<SpriteRenderer>()->SetColor({1, 0.5f, 0.5f, 1});
    GameObject* b = MakeObject("Mirror", {-3, 0, 0});
    b->GetComponent<SpriteRenderer>()->SetSprite(lamp);
    b->GetComponent<SpriteRenderer>()->SetFlipX(true);
    MakeObject("Lost", {0, -3, 0})->GetComponent<SpriteRenderer>()->SetSprite(lost);
    DrawList list = Build();

    const DrawCommand* image = list.Find("Lamp", DrawKind::Image);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->text, file);
    // The part of the texture is given as fractions: x = 200 / 400 = 0.5, width 200 / 400 = 0.5,
    // and the full height.
    EXPECT_EQ(image->uv, (Rect{0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0.5f, 1}));
    // (1, 1) is pixel (460, 360); two units wide from there, one up.
    ExpectRect(DrawList::Bounds(image->points), 400, 360, 520, 420);
    // Corner 0 is on the left edge of the sprite and corner 3 on the right. The mirrored sprite is
    // recognised below by these two having changed places.
    EXPECT_LT(image->points[0].x, image->points[3].x);

    const DrawCommand* mirrored = list.Find("Mirror", DrawKind::Image);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_GT(mirrored->points[0].x, mirrored->points[3].x) << "the left edge is drawn on the right";

    // A texture whose file is missing must not produce an image command, or the renderer would be
    // asked for a file that is not there.
    EXPECT_EQ(list.Find("Lost", DrawKind::Image), nullptr);
    const DrawCommand* stand = list.Find("Lost", DrawKind::Fill);
    ASSERT_NE(stand, nullptr);
    ExpectRect(DrawList::Bounds(stand->points), 370, 90, 430, 150);
}

TEST_F(FrameBuilderTest, SkeletonsShowSlotsBonesAndTheirAnimation)
{
    MakeCamera({0, 0, -10}, 5);
    // The arm starts at (1, 0), turned a quarter so that it points up, and is two units long. The
    // animation has a duration but no keys, so the bones keep this pose and the expected pixels
    // follow from the numbers here.
    auto data = SkeletonJson::Read(nlohmann::json::parse(R"({
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "rotation": 90, "length": 2}],
        "slots": [{"name": "hand", "bone": "arm", "attachment": "hand", "color": [1, 1, 1, 0.5]},
                  {"name": "sleeve", "bone": "arm", "attachment": "sleeve"},
                  {"name": "empty", "bone": "root"}],
        "skins": [{"name": "default", "attachments": {"hand": {"hand": {"width": 1, "height": 0.5, "x": 1,
                   "color": "#ff0000ff"}}, "sleeve": {"sleeve": {}}}}],
        "animations": [{"name": "wave", "duration": 1}]})"),
                                   "rig", "skeletons/rig.json");
    ASSERT_TRUE(data);
    GameObject* o = GameObject::Create("Robot");
    auto* skeleton = o->AddComponent<SkeletonAnimation>();
    skeleton->DataAsset = SkeletonDataAsset::FromData(data);
    skeleton->AnimationName = "wave";
    skeleton->Loop = true;
    // Data, animation name and loop flag are set before this call, so the skeleton is set up with
    // all of them. The advance by zero then moves no time.
    skeleton->Initialize(true);
    skeleton->Advance(0.0f);
    DrawList list = Build();

    // The hand: a 1 x 0.5 box one unit along the arm, which points up from (1, 0).
    const DrawCommand* hand = list.Find("Robot", DrawKind::Fill);
    ASSERT_NE(hand, nullptr);
    // The box sits at world (1, 1), pixel (460, 360). Its width of 1 runs along the upright arm
    // and becomes 60 pixels of height; its height of 0.5 becomes 30 pixels across.
    ExpectRect(DrawList::Bounds(hand->points), 445, 330, 475, 390);
    // The slot's alpha of 0.5 times the opaque red gives 0.5, and the fill is drawn at half of
    // that.
    EXPECT_EQ(hand->color, (Color{1, 0, 0, 0.25f})) << "slot alpha times attachment colour, half filled";
    // A region without a size: along the whole arm, 0.4 of its length wide.
    std::vector<const DrawCommand*> fills;
    for (const DrawCommand& c : list.Commands())
        if (c.owner == "Robot" && c.kind == DrawKind::Fill)
            fills.push_back(&c);
    ASSERT_GE(fills.size(), 2u);
    // Slots are drawn in their listed order, so the sleeve is the second fill. The arm is 2 units
    // long, 0.4 of that is 0.8 units or 48 pixels, centred on x = 460. The slot named empty has no
    // attachment and adds nothing.
    ExpectRect(DrawList::Bounds(fills[1]->points), 436, 300, 484, 420);
    std::vector<const DrawCommand*> bones;
    for (const DrawCommand& c : list.Commands())
        if (c.owner == "Robot" && c.kind == DrawKind::Line)
            bones.push_back(&c);
    ASSERT_EQ(bones.size(), 1u) << "only the arm has a length";
    // The line runs from the start of the arm at (460, 300) to its tip, two units or 120 pixels
    // higher.
    EXPECT_NEAR(bones[0]->points[0].x, 460, 0.01f);
    EXPECT_NEAR(bones[0]->points[1].y, 420, 0.01f);
    const DrawCommand* label = list.Find("Robot", DrawKind::Text);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Robot: wave");
}

TEST_F(FrameBuilderTest, TheInterfaceIsDrawnOverTheWorldCanvasByCanvas)
{
    MakeCamera({0, 0, -10}, 5);
    // Top comes first in the data but has the higher sorting order, so its fader must still be
    // drawn last, over the other canvas. Hud also holds an image with zero alpha and an inactive
    // one, and neither may leave a fill behind.
    Load(R"({"objects": [
      {"name": "Top", "components": [{"type": "Engine.Canvas", "fields": {"sortingOrder": 5}}], "children": [
        {"name": "Fader", "components": [
          {"type": "Engine.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "Engine.Image", "fields": {"color": [0, 0, 0, 0.5]}}]}]},
      {"name": "Hud", "components": [{"type": "Engine.Canvas"}], "children": [
        {"name": "Button", "components": [
          {"type": "Engine.RectTransform", "fields": {"sizeDelta": [200, 100], "anchoredPosition": [-300, 200]}},
          {"type": "Engine.Image", "fields": {"color": [0, 1, 0, 1]}}], "children": [
          {"name": "Caption", "components": [
            {"type": "Engine.RectTransform", "fields": {"sizeDelta": [200, 100]}},
            {"type": "Engine.Text", "fields": {"text": "Play", "font": "DejaVuSans", "fontSize": 20,
                                               "horizontalAlignment": "Center", "verticalAlignment": "Middle"}}]}]},
        {"name": "Invisible", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.Image",
          "fields": {"color": [1, 1, 1, 0]}}]},
        {"name": "Off", "active": false, "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.Image"}]}]}
    ]})");
    MakeObject("Tree", {0, 0, 0}); // made after the canvases, still drawn under them
    DrawList list = Build();

    EXPECT_EQ(Owners(list, DrawKind::Fill), (std::vector<std::string>{"Tree", "Hud/Button", "Top/Fader"}));
    const DrawCommand* button = list.Find("Hud/Button", DrawKind::Fill);
    ASSERT_NE(button, nullptr);
    // Overlay canvases are in screen pixels.
    ExpectRect(DrawList::Bounds(button->points), 0, 450, 200, 550);
    const DrawCommand* fader = list.Find("Top/Fader", DrawKind::Fill);
    ASSERT_NE(fader, nullptr);
    // Anchors from 0 to 1 with no extra size stretch the fader over the whole canvas.
    ExpectRect(DrawList::Bounds(fader->points), 0, 0, 800, 600);
    EXPECT_EQ(fader->color, (Color{0, 0, 0, 0.5f}));

    const DrawCommand* caption = list.Find("Hud/Button/Caption", DrawKind::Text);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "Play");
    EXPECT_FALSE(caption->shadow);
    // The scene names the font without folder or ending; the draw command must carry the file that
    // was found for it.
    EXPECT_NE(caption->font.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NEAR(caption->size, 20.0f, 0.01f);
    // Centred: the line starts left of the button's centre (100, 500) and stands below it.
    EXPECT_GT(caption->points[0].x, 60.0f);
    EXPECT_LT(caption->points[0].x, 100.0f);
    EXPECT_LT(caption->points[0].y, 500.0f);
}

TEST_F(FrameBuilderTest, AMaskClipsWhatLiesBelowItToItsRectangleWithinTheMasksAboveIt)
{
    // List and Inner both carry a mask. List is 200 x 100 in the middle of the screen, Entry is
    // taller than it, and Inner is shifted so that it sticks out on the right. No camera is
    // needed, since this canvas is laid out in screen pixels.
    Load(R"({"objects": [{"name": "Hud", "components": [{"type": "Engine.Canvas"}], "children": [
        {"name": "List", "components": [
          {"type": "Engine.RectTransform", "fields": {"sizeDelta": [200, 100]}},
          {"type": "Engine.Image"}, {"type": "Engine.RectMask2D"}], "children": [
          {"name": "Entry", "components": [
            {"type": "Engine.RectTransform", "fields": {"sizeDelta": [100, 300]}}, {"type": "Engine.Image"}],
           "children": [{"name": "Inner", "components": [
             {"type": "Engine.RectTransform", "fields": {"sizeDelta": [50, 50], "anchoredPosition": [90, 0]}},
             {"type": "Engine.Image"}, {"type": "Engine.RectMask2D"}], "children": [
             {"name": "Deep", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.Image"}]}]}]}]},
        {"name": "After", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.Image"}]}]}]})");
    DrawList list = Build();
    const DrawCommand* mask = list.Find("Hud/List", DrawKind::Fill);
    const DrawCommand* entry = list.Find("Hud/List/Entry", DrawKind::Fill);
    const DrawCommand* deep = list.Find("Hud/List/Entry/Inner/Deep", DrawKind::Fill);
    const DrawCommand* after = list.Find("Hud/After", DrawKind::Fill);
    ASSERT_TRUE(mask && entry && deep && after);
    EXPECT_FALSE(mask->clipped) << "the mask's own picture is not clipped";
    ASSERT_TRUE(entry->clipped);
    // The clip is the rectangle of the mask, not that of the entry, which itself reaches from 150
    // to 450 in height.
    ExpectRect(entry->clip, 300, 250, 500, 350);
    // The inner mask (465..515 across) within the outer one (300..500).
    ASSERT_TRUE(deep->clipped);
    // Inner's centre is at x = 490, so it ends at 515, but the outer mask stops at 500. A clip
    // that simply replaced the outer one would let the last 15 pixels show.
    ExpectRect(deep->clip, 465, 275, 500, 325);
    // The clip ends with the masked object's children and must be taken back before the next
    // sibling is drawn.
    EXPECT_FALSE(after->clipped) << "a sibling after the mask is drawn whole";
}

TEST_F(FrameBuilderTest, LinesAndColliderOnlyObjectsAreDrawnAndTheOverlayOutlinesColliders)
{
    MakeCamera({0, 0, -10}, 5);
    GameObject* door = GameObject::Create("Door");
    door->GetTransform()->SetPosition({-2, 0, 0});
    // The door has no renderer, so its placeholder takes its size from the collider: 1 x 2 units
    // are 60 x 120 pixels around (280, 300).
    door->AddComponent<BoxCollider2D>()->SetSize({1, 2});
    GameObject* rope = GameObject::Create("Rope");
    auto* line = rope->AddComponent<LineRenderer>();
    // Three positions make two segments, and each becomes a line command of its own with its own
    // width and colour.
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->SetStartWidth(0.1f);
    line->SetEndWidth(0.1f);
    line->SetStartColor({1, 0, 0, 1});
    line->SetEndColor({0, 0, 1, 1});
    DrawList plain = Build();

    const DrawCommand* door0 = plain.Find("Door", DrawKind::Fill);
    ASSERT_NE(door0, nullptr);
    ExpectRect(DrawList::Bounds(door0->points), 250, 240, 310, 360);
    std::vector<const DrawCommand*> segments;
    for (const DrawCommand& c : plain.Commands())
        if (c.owner == "Rope" && c.kind == DrawKind::Line)
            segments.push_back(&c);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_NEAR(segments[0]->width, 6.0f, 0.01f) << "0.1 units at 60 px per unit";
    EXPECT_GT(segments[0]->color.r, segments[1]->color.r) << "red fades into blue";

    DrawList debug = Build(true);
    size_t outline = 0;
    // Each match adds one. The colour is compared as well as the owner, so that other lines of the
    // overlay are not counted as collider sides.
    for (const DrawCommand& c : debug.Commands())
        outline += c.owner == "debug" && c.kind == DrawKind::Line && c.color == DebugOverlay::kColliderColor;
    EXPECT_EQ(outline, 4u) << "the box's four sides";
}

TEST_F(FrameBuilderTest, PaintersRunInTheirLayersAndTheDebugOnesOnlyWithTheOverlay)
{
    MakeObject("Thing", {0, 0, 0});
    std::vector<std::string> calls;
    // The painters are added in the reverse of their layer order, so the sequence checked below
    // can only come from the layers and not from the order of adding.
    _builder.AddPainter(PaintLayer::Debug, [&](PaintContext& ctx) {
        calls.push_back("debug");
        ctx.list.Line({0, 0}, {10, 10}, Color::White());
    });
    int screen = _builder.AddPainter(PaintLayer::Screen, [&](PaintContext& ctx) {
        calls.push_back("screen");
        ctx.list.Fill(DrawList::Box({0, 0, 800, 600}), Color::Black().WithAlpha(0.5f));
    });
    _builder.AddPainter(PaintLayer::World, [&](PaintContext&) { calls.push_back("world"); });
    // Global painters are shared by all builders and outlive this test. Within a layer they run
    // after the builder's own.
    int global = FramePainters::Global().Add(PaintLayer::World, [&](PaintContext&) { calls.push_back("global"); });

    DrawList plain = Build(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "global", "screen"}));
    // the screen layer covers the world objects
    EXPECT_EQ(Owners(plain, DrawKind::Fill), (std::vector<std::string>{"Thing", ""}));

    calls.clear();
    DrawList debug = Build(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"world", "global", "screen", "debug"}));
    EXPECT_NE(debug.Find("debug", DrawKind::Text), nullptr) << "the overlay shows its status lines";
    EXPECT_EQ(plain.Find("debug", DrawKind::Text), nullptr);

    calls.clear();
    _builder.RemovePainter(screen);
    // The lambda holds a reference to the local list of calls, so it has to be removed before the
    // test returns; a later frame would otherwise write to a list that no longer exists.
    FramePainters::Global().Remove(global);
    Build(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"world"}));
}

TEST_F(FrameBuilderTest, AFailingPainterIsDroppedWithOneLine)
{
    int calls = 0;
    // The exception must not leave Build, or the test would fail at the first call. The painter is
    // dropped after that one throw, so the second frame neither calls it nor logs again.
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
