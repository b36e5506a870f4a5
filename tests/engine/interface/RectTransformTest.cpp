/*
 * Checks how rectangles are laid out from anchors, pivot, size and offset, and how a canvas fits
 * itself to the screen, to a scaler's reference size or to a camera's view. On an unscaled overlay
 * canvas one world unit is one pixel, so expected positions can be worked out directly from the
 * screen size. The layout tests load a canvas from JSON or build one by hand; the scale rule of
 * CanvasScaler is tested by itself with a table of sizes.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/interface/Canvas.h"
#include "engine/interface/CanvasScaler.h"
#include "engine/interface/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class RectTransformTest : public testing_support::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::SetResolution(800, 600);
    }
    // The children are spliced in as raw JSON, so the argument must be a complete array; its
    // objects end up below the canvas.
    GameObject* LoadCanvas(const std::string& children)
    {
        Scene* scene = SceneManager::Get().CreateScene("S");
        auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas"}], "children": )" + children + "}]}");
        SceneLoader::ReleaseAndActivate(SceneLoader::Build(doc, "scene", *scene));
        // EXPECT and not ASSERT, since ASSERT needs a function that returns void. A misspelt field
        // fails here and not only as an odd position later.
        EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
        return GameObject::Find("Canvas");
    }
};

TEST_F(RectTransformTest, AnchorsSpanTheParentAndAnchoredPositionsAreRelativeToThem)
{
    LoadCanvas(R"([
        {"name": "Stretch", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]}}]},
        {"name": "Corner", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [50, 30],
            "anchoredPosition": [-10, 10]}}]}])");
    auto* stretch = GameObject::Find("Stretch")->GetComponent<RectTransform>();
    // With anchors at opposite corners, sizeDelta is added to the parent's size: 800 - 20 and 600
    // - 20.
    EXPECT_EQ(stretch->size(), Vector2(780, 580));
    auto* corner = GameObject::Find("Corner")->GetComponent<RectTransform>();
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, 10));
    // Bottom-right corner of an 800 x 600 overlay: pixel (790, 10) is the pivot.
    EXPECT_EQ(corner->GetTransform()->position(), Vector3(790, 10, 0));
    // The pivot [1, 0] is the rectangle's own bottom-right corner, so it spans x 740 to 790 and y
    // 10 to 40. Pixel 770 is inside, and 795 is 5 px past the right edge.
    EXPECT_TRUE(corner->ContainsScreenPoint({770, 20}, nullptr));
    EXPECT_FALSE(corner->ContainsScreenPoint({795, 20}, nullptr));
}

TEST_F(RectTransformTest, AScreenResizeKeepsAnchoredPositions)
{
    LoadCanvas(R"([{"name": "Corner", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-100, -50]}}]}])");
    auto* corner = GameObject::Find("Corner")->GetComponent<RectTransform>();
    E().Step();
    // The offset counts from the anchor in the top-right corner: 800 - 100 and 600 - 50. After the
    // resize the same offset gives 1000 - 100 and 700 - 50.
    EXPECT_EQ(corner->GetTransform()->position(), Vector3(700, 550, 0));
    Screen::SetResolution(1000, 700);
    E().Step();
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-100, -50));
    EXPECT_EQ(corner->GetTransform()->position(), Vector3(900, 650, 0));
}

TEST(CanvasScalerTest, TheScaleFitsTheReferenceSizeToTheScreen)
{
    struct Case
    {
        CanvasScaleMode mode;
        ScreenMatchMode matching;
        float match, width, height, scale;
    };
    const auto scaled = CanvasScaleMode::ScaleWithScreenSize;
    const auto match = ScreenMatchMode::MatchWidthOrHeight;
    // Match 0 takes the width ratio and match 1 the height ratio. At 0.5 the two are blended by
    // their logarithms: 3840 x 540 has ratios 2 and 0.5, which cancel out to 1, where a plain
    // average would give 1.25. A width of 0 has no logarithm and must yield 1. Expand takes the
    // smaller ratio and Shrink the larger: 1024 x 768 has 0.533 and 0.711.
    for (const Case& c : {Case{scaled, match, 0.0f, 1280, 720, 2.0f / 3.0f}, Case{scaled, match, 1.0f, 1920, 1080, 1.0f},
                          Case{scaled, match, 1.0f, 3840, 1080, 1.0f}, Case{scaled, match, 0.0f, 3840, 1080, 2.0f},
                          Case{scaled, match, 0.5f, 3840, 540, 1.0f}, Case{scaled, match, 0.5f, 0, 720, 1.0f},
                          Case{scaled, ScreenMatchMode::Expand, 0.0f, 2560, 1080, 1.0f},
                          Case{scaled, ScreenMatchMode::Expand, 0.0f, 1024, 768, 1024.0f / 1920.0f},
                          Case{scaled, ScreenMatchMode::Shrink, 0.0f, 1024, 768, 768.0f / 1080.0f},
                          Case{CanvasScaleMode::ConstantPixelSize, match, 0.5f, 1280, 720, 1.5f}})
    {
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        scaler.referenceResolution = {1920, 1080};
        scaler.screenMatchMode = c.matching;
        scaler.matchWidthOrHeight = c.match;
        // Set in every case, though only ConstantPixelSize may return it; in the scaled modes 1.5
        // would show up as a wrong result.
        scaler.scaleFactor = 1.5f;
        EXPECT_NEAR(scaler.ScaleFor(c.width, c.height), c.scale, 1e-5f) << c.width << " x " << c.height;
    }
}

TEST_F(RectTransformTest, AScaledCanvasKeepsItsReferenceLayoutOnASmallerScreen)
{
    Screen::SetResolution(1280, 720);
    Scene* scene = SceneManager::Get().CreateScene("S");
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}}],
        "children": [{"name": "Top", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100],
            "anchoredPosition": [0, 480]}}]}]}]})");
    SceneLoader::ReleaseAndActivate(SceneLoader::Build(doc, "scene", *scene));
    ASSERT_EQ(Logs().Count(LogLevel::Error), 0u);
    E().Step();
    auto* canvas = GameObject::Find("Canvas")->GetComponent<RectTransform>();
    // The scale is 720 / 1080 = 2/3, and the canvas measures itself in reference units: 1280 and
    // 720 divided by 2/3.
    EXPECT_EQ(canvas->size(), Vector2(1920, 1080));
    // 480 reference pixels above the middle, two thirds of that on the 720-pixel screen: inside it.
    auto* top = GameObject::Find("Top")->GetComponent<RectTransform>();
    EXPECT_NEAR(top->GetTransform()->position().y, 360.0f + 320.0f, 1e-3f);
    // The size shrinks along with the offset: 100 units become about 67 pixels, so the element
    // spans y 647 to 713 around 680. Unscaled it would sit at 840, off the screen.
    EXPECT_TRUE(top->ContainsScreenPoint({640, 690}, nullptr));
}

TEST_F(RectTransformTest, ACameraCanvasFillsItsCamerasView)
{
    GameObject* camObject = GameObject::Create("Cam");
    // The canvas is given no camera of its own, and this tag is how Camera::main() finds the one
    // made here.
    camObject->SetTag("MainCamera");
    camObject->GetTransform()->SetPosition({3, 1, -10});
    camObject->AddComponent<Camera>()->orthographicSize = 6;
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<RectTransform>();
    auto* canvas = c->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 5;
    // Called directly because this test steps no frame that would do the fitting.
    canvas->FitToScreen();
    // The plane lies 5 units in front of the camera: -10 + 5 = -5.
    EXPECT_EQ(c->GetTransform()->position(), Vector3(3, 1, -5));
    // orthographicSize is half the height of the view, so 12 world units cover 600 pixels, 0.02
    // for each.
    EXPECT_FLOAT_EQ(c->GetTransform()->localScale().x, 12.0f / 600.0f);
    auto* rt = c->GetComponent<RectTransform>();
    // The screen's top-right pixel is the canvas's top-right corner.
    EXPECT_TRUE(rt->ContainsScreenPoint({799, 599}, Camera::main()));
    Vector2 local;
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({800, 600}, Camera::main(), local));
    // Local points count from the canvas's middle, so the screen corner is half of 800 and half of
    // 600. The tolerance is wide because dividing by the scale of 0.02 enlarges rounding errors 50
    // times.
    EXPECT_NEAR(local.x, 400, 1e-2);
    EXPECT_NEAR(local.y, 300, 1e-2);
}

} // namespace
