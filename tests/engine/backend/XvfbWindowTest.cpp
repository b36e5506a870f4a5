// A real X window on a private Xvfb display: mouse clicks put into SDL's event queue reach the
// interface through the window's pointer device, and the picture read back is the scene.

#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/backend/GameWindow.h"
#include "engine/backend/SdlInputDevice.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/backend/VirtualDisplay.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class WindowClickProbe : public Behaviour
{
    ENGINE_CLASS(WindowClickProbe, Behaviour)

public:
    int clicks = 0;
    void OnClick() { ++clicks; }
};
ENGINE_DEFINE_CLASS(WindowClickProbe, "Tests.WindowClickProbe") { builder.Method("OnClick", &WindowClickProbe::OnClick); }

// A 400 x 300 overlay canvas with a button left of and above the centre, over a world placeholder.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
    {"type": "Engine.Camera", "fields": {"orthographicSize": 5, "backgroundColor": [0.2, 0.3, 0.4, 1]}}]},
  {"name": "Crate", "components": [{"type": "Engine.SpriteRenderer"}]},
  {"name": "EventSystem", "components": [{"type": "Engine.EventSystem"}]},
  {"id": "probe", "name": "Probe", "components": [{"type": "Tests.WindowClickProbe"}]},
  {"name": "Canvas", "components": [{"type": "Engine.Canvas"}, {"type": "Engine.GraphicRaycaster"}], "children": [
    {"name": "Play", "components": [
      {"type": "Engine.RectTransform", "fields": {"sizeDelta": [100, 50], "anchoredPosition": [-100, 75]}},
      {"type": "Engine.Image", "fields": {"color": [0.9, 0.9, 0.2, 1]}},
      {"type": "Engine.Button", "fields": {"onClick": [{"target": {"ref": "probe"}, "method": "OnClick"}]}}]}]}
]})";

void PushMouse(Uint32 type, int x, int y) { ASSERT_TRUE(SdlInputDevice::PushMouse(type, x, y)) << SDL_GetError(); }

class XvfbWindowTest : public testing_support::EngineTest
{
};

TEST_F(XvfbWindowTest, ClicksReachTheInterfaceAndTheScreenshotShowsTheScene)
{
    testing_support::VirtualDisplay display(640, 480);
    if (!display.Installed())
        GTEST_SKIP() << "no virtual display for the window test: " << display.Why();
    ASSERT_TRUE(display.Available()) << display.Why();
    // The server has said it is up; under load its first clients may still be turned away for a
    // while, so keep asking rather than falling back to the offscreen picture.
    bool serving = false;
    for (int tries = 0; tries < 120 && !serving; ++tries)
    {
        serving = GameWindow::DisplayAvailable();
        if (!serving)
            SDL_Delay(250);
    }
    ASSERT_TRUE(serving) << "Xvfb on " << display.Name() << " takes no clients";

    WindowOptions o;
    o.mode = DisplayMode::Window;
    o.width = 400;
    o.height = 300;
    o.software = true;
    o.vsync = false;
    o.audio = false;
    GameWindow window(o);
    ASSERT_TRUE(window.Open());
    ASSERT_FALSE(window.IsHeadless());
    window.Attach(E());
    Scene* scene = E().Scenes().CreateScene("Test");
    SceneLoader::ReleaseAndActivate(SceneLoader::Build(nlohmann::json::parse(kScene), "scenes/Test.json", *scene));
    auto* probe = GameObject::Find("Probe")->GetComponent<WindowClickProbe>();
    ASSERT_TRUE(window.Frame());
    ASSERT_EQ(window.Width(), 400);
    ASSERT_EQ(window.Height(), 300);

    // The button's centre is (100, 225) from the bottom-left: (100, 75) in window rows.
    PushMouse(SDL_MOUSEMOTION, 100, 75);
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 75);
    ASSERT_TRUE(window.Frame());
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 225, 0}));
    PushMouse(SDL_MOUSEBUTTONUP, 100, 75);
    ASSERT_TRUE(window.Frame());
    EXPECT_EQ(probe->clicks, 1);

    // A click beside the button does nothing.
    PushMouse(SDL_MOUSEBUTTONDOWN, 300, 250);
    PushMouse(SDL_MOUSEBUTTONUP, 300, 250);
    ASSERT_TRUE(window.Frame());
    ASSERT_TRUE(window.Frame());
    EXPECT_EQ(probe->clicks, 1);

    std::string shot = testing_support::TempDir("xvfb") + "/window.png";
    ASSERT_TRUE(window.SaveScreenshot(shot));
    EXPECT_TRUE(std::filesystem::exists(shot));
    ScreenCapture picture = window.Capture();
    EXPECT_GT(picture.DistinctColors(), 2u) << "background, placeholder and button";
    Color button = picture.Pixel(100, 240);
    EXPECT_NEAR(button.r, 0.9f, 0.02f);
    EXPECT_NEAR(button.b, 0.2f, 0.02f);
    window.Detach();
}

} // namespace
