/*
 * Checks how an orthographic camera maps between screen pixels and world units, and how the main
 * camera is chosen. MakeCamera builds a tagged camera object in the running test engine; the tests
 * then change the shared screen resolution, the camera's fields or its enabled state and read the
 * derived values back. The last test gets its camera from scene data instead. Aspect and pixel
 * size depend on the current resolution, so the tests that need exact figures set it themselves.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace
{

class CameraTest : public testing_support::EngineTest
{
protected:
    // The default tag makes the new camera a candidate for Camera::main(); pass another tag for
    // one that must be passed over.
    Camera* MakeCamera(Vector3 position, float size, const char* tag = "MainCamera")
    {
        GameObject* o = GameObject::Create("Camera");
        o->SetTag(tag);
        o->GetTransform()->SetPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, ScreenToWorldOfAnOrthographicCamera)
{
    Screen::SetResolution(1920, 1080);
    Camera* cam = MakeCamera({2, 1, -10}, 5);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
    struct Case
    {
        Vector3 screen, world;
    };
    // Half the visible height is orthographicSize, so half the width is 5 * 1920 / 1080, about
    // 8.89 units. Pixel (1440, 810) is three quarters across and up, halfway from the centre to
    // the corner: x = 2 + halfW / 2 and y = 1 + 2.5 = 3.5. The z of a screen point is the distance
    // in front of the camera, so z = 10 from a camera at -10 lands on world z 0.
    const float halfW = 5.0f * 1920.0f / 1080.0f;
    const Case cases[] = {
        {{960, 540, 0}, {2, 1, -10}},
        {{0, 0, 0}, {2 - halfW, -4, -10}},
        {{1920, 1080, 10}, {2 + halfW, 6, 0}},
        {{1440, 810, 0}, {2 + halfW / 2, 3.5f, -10}},
    };
    for (const Case& c : cases)
    {
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet)
{
    Camera* cam = MakeCamera({0, 0, -10}, 7.2f);
    Screen::SetResolution(800, 600);
    EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
    EXPECT_FLOAT_EQ(Screen::aspect(), 800.0f / 600.0f);
    Rect view = cam->OrthographicBounds();
    EXPECT_FLOAT_EQ(view.height, 14.4f);
    EXPECT_FLOAT_EQ(view.width, 14.4f * 800.0f / 600.0f);
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
    // A zero width is refused as a whole: the old 800 stays and one error is logged.
    Screen::SetResolution(0, 100);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 1u);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
    Camera* other = MakeCamera({0, 0, -10}, 5, "Untagged");
    Camera* first = MakeCamera({0, 0, -10}, 5);
    Camera* second = MakeCamera({0, 0, -10}, 5);
    (void)other;
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Deactivating the object takes its camera out just as disabling the component does; the
    // untagged camera is no fallback, so the result is null.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    Engine::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ViewportRectNarrowsTheCamera)
{
    Screen::SetResolution(1000, 500);
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    // The right half of a 1000 x 500 screen is 500 x 500 pixels, hence aspect 1. Its centre is
    // pixel x 750, and its top right corner lies 5 units from the centre both ways.
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(cam->pixelWidth(), 500);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    ExpectNear(cam->ScreenToWorldPoint({750, 250, 0}), {0, 0, -10});
    ExpectNear(cam->ScreenToWorldPoint({1000, 500, 0}), {5, 5, -10});
}

TEST_F(CameraTest, SceneDataSetsCameraFields)
{
    Scene* scene = SceneManager::Get().CreateScene("S");
    auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
        "position": [0, 0, -100], "components": [{"type": "Camera",
        "fields": {"orthographicSize": 7.2, "depth": 2, "rect": [0, 0, 1, 1]}}]}]})");
    SceneLoader::ReleaseAndActivate(SceneLoader::Build(doc, "test", *scene));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.2f);
    EXPECT_FLOAT_EQ(cam->depth, 2.0f);
    EXPECT_EQ(Logs().Count(LogLevel::Error), 0u);
}

} // namespace
