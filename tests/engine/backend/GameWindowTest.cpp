// The window backend without a display: the headless picture (a software renderer on a surface)
// and, for the window path, SDL's offscreen video driver.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/backend/GameWindow.h"
#include "engine/backend/SdlPainter.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/QualitySettings.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/PrimitiveTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

// Writes down the application notices it hears, as "focus 0" / "pause 1".
class ApplicationProbe : public Behaviour
{
    ENGINE_CLASS(ApplicationProbe, Behaviour)

public:
    std::vector<std::string> heard;
    void OnApplicationFocus(bool f) { heard.push_back(std::string("focus ") + (f ? "1" : "0")); }
    void OnApplicationPause(bool p) { heard.push_back(std::string("pause ") + (p ? "1" : "0")); }
};
// Neither handler is marked as an override, so this registration by name is what ties each notice
// to its member function. The names must keep this spelling.
ENGINE_DEFINE_CLASS(ApplicationProbe, "Tests.ApplicationProbe")
{
    builder.Method("OnApplicationFocus", &ApplicationProbe::OnApplicationFocus);
    builder.Method("OnApplicationPause", &ApplicationProbe::OnApplicationPause);
}

void PushWindowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

// Each test holds its window as a local, so the window is destroyed when the test body ends,
// before the fixture's TearDown runs.
class GameWindowTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        E().Scenes().CreateScene("Test");
    }

    // Open comes before Attach, and both are done when the caller gets the window. The check on
    // Open is an EXPECT because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    std::unique_ptr<GameWindow> OpenHeadless(int w = 320, int h = 240)
    {
        WindowOptions o;
        o.mode = DisplayMode::Headless;
        o.width = w;
        o.height = h;
        auto window = std::make_unique<GameWindow>(o);
        EXPECT_TRUE(window->Open());
        window->Attach(E());
        return window;
    }

    // A sprite renderer without a sprite: a placeholder one unit across.
    static GameObject* MakeThing(const char* name)
    {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<SpriteRenderer>();
        return o;
    }

    // The size is half the visible height in world units: size 2 on a 240-pixel picture shows 4
    // units, so 60 pixels to a unit. The callers put the camera at z -10, back from the objects at
    // z 0.
    Camera* MakeCamera(Vector3 position, float size, Color background)
    {
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        o->GetTransform()->SetPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        c->backgroundColor = background;
        return c;
    }
};

// The highest red value in the 3 x 3 pixels around (x, y): thin lines land on either side of
// a pixel's edge depending on the rasteriser.
float Brightest(const ScreenCapture& shot, int x, int y)
{
    float best = 0.0f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            best = std::max(best, shot.Pixel(x + dx, y + dy).r);
    return best;
}

// Alpha is not compared. The default tolerance of 0.02 is about five steps of an 8-bit channel
// (0.02 x 255 = 5.1), which absorbs rounding in blending.
void ExpectColor(Color got, Color want, float tolerance = 0.02f)
{
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST_F(GameWindowTest, TheScreenTakesThePictureSize)
{
    auto window = OpenHeadless(320, 240);
    EXPECT_TRUE(window->IsHeadless());
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);
}

TEST_F(GameWindowTest, APlaceholderIsPaintedWhereTheCameraMapsTheObject)
{
    auto window = OpenHeadless(320, 240);
    // 240 px for 4 units: 60 px per unit; world (1, 1) is pixel (220, 180).
    MakeCamera({0, 0, -10}, 2, {0, 0, 0, 1});
    GameObject* box = MakeThing("Box");
    box->GetTransform()->SetPosition({1, 1, 0});
    ASSERT_TRUE(window->Frame());

    // Pixel rows count from the bottom: the box at world (1, 1) lies above and right of the centre
    // (160, 120), at 160 + 60 and 120 + 60. The asserts below stop the test before it reads pixels
    // of an empty or wrongly sized capture.
    ScreenCapture shot = window->Capture();
    ASSERT_FALSE(shot.Empty());
    ASSERT_EQ(shot.Width(), 320);
    ASSERT_EQ(shot.Height(), 240);
    ExpectColor(shot.Pixel(10, 10), Color::Black());
    // Inside the box but off its label and outline: the fill, 35% of the tint over black.
    Color tint = ObjectPainter::PlaceholderColor("Box");
    ExpectColor(shot.Pixel(197, 157), tint * 0.35f, 0.03f);
    // The outline is the full tint, at the box's edge (190 .. 250, 150 .. 210).
    ExpectColor(shot.Pixel(190, 200), tint, 0.03f);
    // Beyond it: background again.
    ExpectColor(shot.Pixel(255, 180), Color::Black());
}

TEST_F(GameWindowTest, LabelsAreDrawnWithTheDebianFont)
{
    auto window = OpenHeadless(320, 240);
    MakeCamera({0, 0, -10}, 2, {0, 0, 0, 1});
    GameObject* box = MakeThing("Label");
    // Three units wide is 180 pixels, so the box spans x 70 .. 250 and y 90 .. 150. Its bright
    // outline stays out of the block counted below, and the 35% fill cannot reach 0.9, which
    // leaves the label as the source of near-white pixels.
    box->GetTransform()->SetLocalScale({3, 1, 1});
    window->Draw();
    ScreenCapture withText = window->Capture();
    // Text pixels are white or shadow: count the near-white ones around the centre.
    int white = 0;
    for (int y = 110; y < 130; ++y)
        for (int x = 130; x < 190; ++x)
        {
            Color c = withText.Pixel(x, y);
            white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
        }
    EXPECT_FALSE(SdlPainter::FindFont(testing_support::SourceDir() + "/content").empty());
    EXPECT_GT(white, 10);
}

TEST_F(GameWindowTest, FramesStepTheEngineByItsFixedStepHeadless)
{
    auto window = OpenHeadless();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(window->Frame());
    EXPECT_EQ(E().Clock().frameCount, 3u);
    // Three steps of 1/60 s make 0.05 s. The 1e-9 tolerance can hold because headless time is
    // counted in fixed steps; measured time would miss it.
    EXPECT_NEAR(E().Clock().time, 3.0 / 60.0, 1e-9);
    EXPECT_EQ(window->Stats().frames, 3u);

    // The vertical sync starts as the window's option and is kept as a value headless.
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    // Kept values lie in 0 .. 4: 9 becomes 4 and -1 becomes 0. A frame runs between the setting
    // and the reading, so the value must also survive the window's own handling.
    for (auto [asked, kept] : {std::pair{0, 0}, {2, 2}, {9, 4}, {-1, 0}})
    {
        QualitySettings::SetVSyncCount(asked);
        ASSERT_TRUE(window->Frame());
        EXPECT_EQ(QualitySettings::vSyncCount(), kept) << asked;
    }
    EXPECT_NEAR(E().Clock().frameStep, 1.0 / 60.0, 1e-9) << "headless frames keep the fixed step";
}

TEST_F(GameWindowTest, QuitEndsTheLoopAndF3TogglesTheOverlay)
{
    auto window = OpenHeadless();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F3;
    SDL_PushEvent(&key);
    ASSERT_TRUE(window->Frame());
    EXPECT_TRUE(window->Frames().DebugOverlay());
    EXPECT_NE(window->LastFrame().Find("debug", DrawKind::Text), nullptr);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A queued quit makes Frame() return false without stepping the engine, so the count stays at
    // the one frame that handled F3. A loop on Frame() ends there.
    EXPECT_FALSE(window->Frame());
    EXPECT_TRUE(window->QuitRequested());
    EXPECT_EQ(E().Clock().frameCount, 1u) << "no engine frame after the quit";
}

TEST_F(GameWindowTest, FocusAndMinimisingReachTheGameOnceEachAsApplicationNotices)
{
    auto window = OpenHeadless();
    GameObject* parent = GameObject::Create("Menus");
    GameObject* child = GameObject::Create("PauseMenu");
    child->GetTransform()->SetParent(parent->GetTransform());
    auto* probe = child->AddComponent<ApplicationProbe>();
    GameObject* hidden = GameObject::Create("Hidden");
    auto* asleep = hidden->AddComponent<ApplicationProbe>();
    hidden->SetActive(false);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); // no change: no second notice
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // One Frame() works through all three queued events in order and yields two notices, focus 0
    // and pause 1. Restoring and regaining focus give the other two in the second frame.
    ASSERT_TRUE(window->Frame());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->Frame());
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"focus 0", "pause 1", "pause 0", "focus 1"}));
    EXPECT_TRUE(asleep->heard.empty()) << "inactive objects hear nothing";
}

TEST_F(GameWindowTest, AScreenshotIsWrittenAtTheAskedFrame)
{
    std::string path = testing_support::TempDir("shot") + "/frame.png";
    WindowOptions o;
    o.mode = DisplayMode::Headless;
    o.width = 160;
    o.height = 120;
    o.screenshotPath = path;
    // Frames count from 1 here: the file is absent after the first Frame() and present after the
    // second.
    o.screenshotFrame = 2;
    GameWindow window(o);
    ASSERT_TRUE(window.Open());
    window.Attach(E());
    MakeThing("Something");
    ASSERT_TRUE(window.Frame());
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(window.Frame());
    ASSERT_TRUE(std::filesystem::exists(path));

    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 160);
    EXPECT_EQ(png->h, 120);
    SDL_FreeSurface(png);
    EXPECT_GT(window.Capture().DistinctColors(), 2u);
}

TEST_F(GameWindowTest, AnUnreadableImageIsDrawnAsACrossWithOneLine)
{
    auto window = OpenHeadless(100, 100);
    MakeCamera({0, 0, -10}, 5, {0, 0, 0, 1});
    int token = window->Frames().AddPainter(PaintLayer::World, [](PaintContext& ctx) {
        ctx.list.Image(DrawList::Box({10, 10, 80, 80}), "/nonexistent/sprite.png", {0, 0, 1, 1}, Color::White());
    });
    window->Draw();
    // The second Draw repeats the failed image, yet the log must hold one warning: a failure is
    // reported once, not per frame.
    window->Draw();
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Logs().ContainsSubstring("/nonexistent/sprite.png"));
    // The quad spans 10 .. 90: both diagonals are full white, the rest the dimmed tint.
    ScreenCapture shot = window->Capture();
    // The four probes are (30, 30), (70, 70), (30, 70) and (70, 30), one on each arm of the cross.
    // (50, 25), read after them, is 25 pixels below the crossing at (50, 50) and off both
    // diagonals.
    for (int p : {30, 70})
    {
        EXPECT_GT(Brightest(shot, p, p), 0.9f) << "on the rising diagonal at " << p;
        EXPECT_GT(Brightest(shot, p, 100 - p), 0.9f) << "on the falling diagonal at " << p;
    }
    ExpectColor(shot.Pixel(50, 25), Color::White() * 0.35f, 0.03f);
    window->Frames().RemovePainter(token);
}

TEST_F(GameWindowTest, ImagesAreDrawnFromTheirFiles)
{
    // A 2 x 2 image: red, green on the top row; blue, white below.
    std::string path = testing_support::TempDir("img") + "/quad.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<uint8_t*>(s->pixels);
    const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    // i / 2 is the row and i % 2 the column, so i = 2 writes blue at the start of the second row.
    // Rows are stepped by pitch because SDL may pad them.
    for (int i = 0; i < 4; ++i)
        std::memcpy(px + (i / 2) * s->pitch + (i % 2) * 4, colours[i], 4);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);

    auto window = OpenHeadless(100, 100);
    bool mirrored = false;
    // The locals are captured by reference, so changing mirrored below alters the next Draw.
    // Reversing the corner list swaps corner 0 with 3 and 1 with 2; that also reverses the
    // winding, and the image must still be painted.
    window->Frames().AddPainter(PaintLayer::World, [&](PaintContext& ctx) {
        ScreenQuad q = DrawList::Box({0, 0, 100, 100});
        if (mirrored) // a sprite flipped left to right: its left edge is drawn on the right
            q = {q[3], q[2], q[1], q[0]};
        ctx.list.Image(q, path, {0, 0, 1, 1}, Color::White());
    });
    window->Draw();
    ScreenCapture shot = window->Capture();
    ExpectColor(shot.Pixel(25, 75), {1, 0, 0}, 0.05f); // top left
    ExpectColor(shot.Pixel(75, 75), {0, 1, 0}, 0.05f);
    ExpectColor(shot.Pixel(25, 25), {0, 0, 1}, 0.05f); // bottom left

    mirrored = true;
    window->Draw();
    shot = window->Capture();
    ExpectColor(shot.Pixel(25, 75), {0, 1, 0}, 0.05f);
    ExpectColor(shot.Pixel(75, 75), {1, 0, 0}, 0.05f);
    ExpectColor(shot.Pixel(25, 25), {1, 1, 1}, 0.05f);
    EXPECT_EQ(Logs().Count(LogLevel::Warning), 0u);
}

TEST_F(GameWindowTest, TheWindowPathWorksOnTheOffscreenDriver)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_FALSE(GameWindow::DisplayAvailable()) << "an offscreen driver is no display";
    WindowOptions o;
    o.mode = DisplayMode::Window;
    o.width = 200;
    o.height = 100;
    o.vsync = false;
    o.software = true;
    GameWindow window(o);
    // The result is kept and asserted only after the variable is unset. An assert here would leave
    // the test early and pass the offscreen driver on to the tests after it.
    bool opened = window.Open();
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(opened);
    EXPECT_FALSE(window.IsHeadless());
    window.Attach(E());
    MakeCamera({0, 0, -10}, 5, {1, 0, 0, 1});
    ASSERT_TRUE(window.Frame());
    EXPECT_EQ(E().Clock().frameCount, 1u);
    // Unlike the headless case the step is not a fixed value here, so a range is checked: above
    // zero and at most a quarter of a second.
    EXPECT_GT(E().Clock().frameStep, 0.0);
    EXPECT_LE(E().Clock().frameStep, 0.25);
    EXPECT_EQ(Screen::width(), window.Width());
    window.Draw();
    ExpectColor(window.Capture().Pixel(5, 5), {1, 0, 0});

    // The game turns vertical sync on: the window's frames then last at least one refresh.
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    QualitySettings::SetVSyncCount(1);
    ASSERT_TRUE(window.Frame());
    ASSERT_TRUE(window.Frame());
    // The step judged is that of the second frame after the change. 0.012 s sits below the 0.0167
    // s of a 60 Hz refresh, which leaves some play in the timing.
    EXPECT_GE(E().Clock().frameStep, 0.012);
    QualitySettings::SetVSyncCount(0);

    // The game hides its pointer: so does the window.
    Cursor::SetVisible(false);
    ASSERT_TRUE(window.Frame());
    // SDL_QUERY reads the pointer's state without changing it. The state is SDL's, not the
    // window's, so the test shows the pointer again before it ends.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    Cursor::SetVisible(true);
    ASSERT_TRUE(window.Frame());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

} // namespace
